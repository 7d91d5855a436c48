// "Shape n": the shapes. Enumerated values outside their tables are refused.
#include "display/command_words.h"
#include "display/evaluation.h"

namespace vistrel::display {

// The property is word 3 and the value word 4. For pen and brush properties, the whole pen or
// brush is read, one field is changed and the whole is set back, so its other fields keep their
// values. Colours are taken as given, without a range check.
int TEvaluation::evaluateShape(QStringView line, TShape* shape, QStringView property) {
    const QStringView word = commandWord(line, 4);
    const qint32 value = integerValue(word);
    // Each enumerated value is checked before its cast. A negative value or one at the count or
    // above returns WrongShapeCommand and leaves the shape unchanged.
    auto inRange = [&](int count) { return value >= 0 && value < count; };

    if (property == u"X") {
        shape->setLeft(clampPosition(value));
    } else if (property == u"Y") {
        shape->setTop(clampPosition(value));
    } else if (property == u"Height") {
        shape->setHeight(clampSize(value));
    } else if (property == u"Width") {
        shape->setWidth(clampSize(value));
    } else if (property == u"BColor") {
        TBrush brush = shape->brush();
        brush.color = value;
        shape->setBrush(brush);
    } else if (property == u"BStyle") {
        if (!inRange(BrushStyleCount))
            return WrongShapeCommand;
        TBrush brush = shape->brush();
        brush.style = TBrushStyle(value);
        shape->setBrush(brush);
    } else if (property == u"PColor") {
        TPen pen = shape->pen();
        pen.color = value;
        shape->setPen(pen);
    } else if (property == u"PMode") {
        if (!inRange(PenModeCount))
            return WrongShapeCommand;
        TPen pen = shape->pen();
        pen.mode = TPenMode(value);
        shape->setPen(pen);
    } else if (property == u"PStyle") {
        if (!inRange(PenStyleCount))
            return WrongShapeCommand;
        TPen pen = shape->pen();
        pen.style = TPenStyle(value);
        shape->setPen(pen);
    } else if (property == u"PWidth") {
        TPen pen = shape->pen();
        pen.width = value < 0 ? value : clampSize(value); // the shape ignores a negative width
        shape->setPen(pen);
    } else if (property == u"Shape") {
        if (!inRange(ShapeTypeCount))
            return WrongShapeCommand;
        shape->setShape(TShapeType(value));
    } else if (property == u"Visible") {
        // Any non-zero value shows the shape, -1 included. Bringing it to the front puts it above
        // the objects shown before.
        if (value != 0) {
            shape->setVisible(true);
            shape->bringToFront();
        } else {
            shape->setVisible(false);
        }
    } else {
        return WrongShapeCommand;
    }
    return ResultOk;
}

} // namespace vistrel::display
