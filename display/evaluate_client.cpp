// "Client": the display form, and running design files.
#include "display/command_words.h"
#include "display/design_runner.h"
#include "display/evaluation.h"
#include "display/form_placement.h"

#include <QLayout>

namespace vistrel::display {

namespace {

FormFrame frameOf(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    return {outer.width(), outer.height(), window->width(), window->height()};
}

// What the window holds beside the display form (a menu bar when the form is
// the window's central widget; nothing when the form is the window itself).
QSize aroundForm(QWidget* window, const TDisplaySurface* form) {
    if (window == form)
        return QSize(0, 0);
    // A hidden window lays its widgets out only when shown: done here, so
    // that the form's size is that of the window's size now.
    if (QLayout* layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
    return window->size() - form->size();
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
        // The value is the display form's height: the window grows by what it
        // holds around the form. Below 1 the form keeps its size.
        const std::optional<int> height = formExtent(integerValue(value), (m_formBoundedByDesktop ? desktopRect().height() : 0));
        if (!height)
            return WrongClientCommand;
        window->resize(window->width(), *height + aroundForm(window, form).height());
    } else if (property == u"Width") {
        const std::optional<int> width = formExtent(integerValue(value), (m_formBoundedByDesktop ? desktopRect().width() : 0));
        if (!width)
            return WrongClientCommand;
        window->resize(*width + aroundForm(window, form).width(), window->height());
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
    const LineRun run(*this);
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
