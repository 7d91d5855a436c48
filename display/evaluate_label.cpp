// "Label n": the labels.
#include "display/command_words.h"
#include "display/evaluation.h"
#include "display/label_geometry.h"

namespace vistrel::display {

namespace {

// The whole font is copied, one field is changed and it is set back, so each "Font..." command
// keeps the label's other font settings.
template <typename Change> void changeFont(TSLabel* label, Change change) {
    TFontSpec font = label->font();
    change(font);
    label->setFont(font);
}

} // namespace

int TEvaluation::evaluateLabel(QStringView line, TSLabel* label, QStringView property) {
    const QStringView value = commandWord(line, 4);

    if (property == u"X") {
        // The value is clamped as an anchor, then turned into a left edge by labelLeftForX from
        // the current width and alignment.
        label->setLeft(
            clampPosition(labelLeftForX(clampLabelAnchor(integerValue(value)), label->width(), label->alignment())));
    } else if (property == u"Y") {
        label->setTop(clampPosition(integerValue(value)));
    } else if (property == u"Height") {
        label->setHeight(clampSize(integerValue(value)));
    } else if (property == u"Width") {
        // The old width is kept so that labelLeftForWidth can move the left edge for the alignment
        // and auto size once the width has changed.
        const int oldWidth = label->width();
        label->setWidth(clampSize(integerValue(value)));
        label->setLeft(clampPosition(
            labelLeftForWidth(label->left(), oldWidth, label->width(), label->alignment(), label->autoSize())));
    } else if (property == u"Color") {
        label->setColor(colorValue(value));
    } else if (property == u"Stretch") {
        const int oldLeft = label->left();
        const int oldWidth = label->width();
        // Auto size is always switched off first and switched on again only when asked. The old
        // left edge and width let a centred label keep its centre.
        label->setAutoSize(false);
        if (switchValue(value))
            label->setAutoSize(true);
        // "X" placed the centre with the width the label had then.
        if (label->alignment() == TAlignment::Center && label->width() != oldWidth)
            label->setLeft(clampPosition(labelLeftForText(oldLeft, oldWidth, label->width())));
    } else if (property == u"Text") {
        const QStringView text = restOfLine(line, u"Text");
        // An unchanged caption does nothing, so the label neither moves nor changes.
        if (text != label->caption()) {
            const int oldLeft = label->left();
            const int oldWidth = label->width();
            label->setCaption(text.toString());
            // Only a centred, auto-sized label moves: its width follows the new text, and
            // labelLeftForText places the new width from the old left edge and width.
            if (label->alignment() == TAlignment::Center && label->autoSize())
                label->setLeft(clampPosition(labelLeftForText(oldLeft, oldWidth, label->width())));
        }
    } else if (property == u"Visible") {
        if (switchValue(value)) {
            label->setVisible(true);
            label->bringToFront();
        } else {
            label->setVisible(false);
        }
    } else if (property == u"FontName") {
        // The font name takes the rest of the line, so names with spaces stay whole.
        const QString name = restOfLine(line, u"FontName").toString();
        changeFont(label, [&](TFontSpec& f) { f.name = name; });
    } else if (property == u"FontCharset") {
        changeFont(label, [&](TFontSpec& f) { f.charset = integerValue(value); });
    } else if (property == u"FontColor") {
        changeFont(label, [&](TFontSpec& f) { f.color = colorValue(value); });
    } else if (property == u"FontSize") {
        changeFont(label, [&](TFontSpec& f) { f.size = clampFontPoints(integerValue(value)); });
    } else if (property == u"FontBold") {
        changeFont(label, [&](TFontSpec& f) { f.bold = switchValue(value); });
    } else if (property == u"FontItalic") {
        changeFont(label, [&](TFontSpec& f) { f.italic = switchValue(value); });
    } else if (property == u"FontUnderline") {
        changeFont(label, [&](TFontSpec& f) { f.underline = switchValue(value); });
    } else if (property == u"FontStrikeout") {
        changeFont(label, [&](TFontSpec& f) { f.strikeout = switchValue(value); });
    } else if (property == u"Alignment") {
        // Only the alignment changes here; the left edge stays where it is.
        if (value == u"Left")
            label->setAlignment(TAlignment::Left);
        else if (value == u"Right")
            label->setAlignment(TAlignment::Right);
        else if (value == u"Center")
            label->setAlignment(TAlignment::Center);
        else
            return WrongAlignmentCommand;
    } else if (property == u"Transparent") {
        label->setTransparent(switchValue(value));
    } else if (property == u"Settings") {
        // Nothing is changed, and a code of its own is returned instead of ResultOk.
        return LabelSettingsIgnored;
    } else {
        return WrongLabelCommand;
    }
    return ResultOk;
}

} // namespace vistrel::display
