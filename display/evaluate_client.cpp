// "Client": the display form, and running design files.
#include "display/command_words.h"
#include "display/design_runner.h"
#include "display/evaluation.h"
#include "display/form_placement.h"

namespace vistrel::display {

namespace {

FormFrame frameOf(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    return {outer.width(), outer.height(), window->width(), window->height()};
}

} // namespace

int TEvaluation::evaluateClient(QStringView line, QStringView property) {
    TDisplaySurface* form = DisplayForm;
    QWidget* window = form->window();
    const QStringView value = commandWord(line, 3);

    if (property == u"X") {
        window->move(placeFormX(integerValue(value), desktopRect(), frameOf(window)), window->y());
        form->repaintAll();
    } else if (property == u"Y") {
        window->move(window->x(), placeFormY(integerValue(value), desktopRect(), frameOf(window)));
        form->repaintAll();
    } else if (property == u"Height") {
        const std::optional<int> height = formExtent(integerValue(value), desktopRect().height());
        if (!height)
            return WrongClientCommand; // the form keeps its size
        window->resize(window->width(), *height);
    } else if (property == u"Width") {
        const std::optional<int> width = formExtent(integerValue(value), desktopRect().width());
        if (!width)
            return WrongClientCommand;
        window->resize(*width, window->height());
    } else if (property == u"Color") {
        form->setColor(colorValue(value));
    } else if (property == u"TColor") {
        form->setTransparentColor(colorValue(value));
    } else if (property == u"Transparent") {
        form->setTransparentColorOn(switchValue(value));
    } else if (property == u"Visible") {
        window->setVisible(switchValue(value));
    } else if (property == u"Clear") {
        ClearDisplay();
    } else if (property == u"File") {
        return runDesignFile(line);
    } else if (property == u"Repaint") {
        form->repaintAll();
    } else {
        return WrongClientCommand;
    }
    return ResultOk;
}

int TEvaluation::runDesignFile(QStringView line) {
    const DesignRunner::Outcome outcome = m_designRunner->run(restOfLine(line, u"File").toString());
    if (outcome.code == ResultOk)
        setFormHint(QStringLiteral("FileName: ") + outcome.path);
    return outcome.code;
}

void TEvaluation::setFormHint(const QString& hint) {
    m_formHint = hint;
    applyFormHint();
}

void TEvaluation::applyFormHint() {
    if (DisplayForm)
        DisplayForm->setToolTip(m_formShowHint ? m_formHint : QString());
}

} // namespace vistrel::display
