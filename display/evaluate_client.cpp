// "Client": the display form, and running design files.
#include "display/command_words.h"
#include "display/design_runner.h"
#include "display/evaluation.h"
#include "display/form_placement.h"

#include <QLayout>
#include <algorithm>
#include <optional>

namespace vistrel::display {

namespace {

FormFrame frameOf(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    return {outer.width(), outer.height(), window->width(), window->height()};
}

// The widget whose size the display form takes when it is not larger: the
// form's own parent inside the window (the editor's client area below its
// menu), or the form itself.
QWidget* formArea(QWidget* window, TDisplaySurface* form) {
    QWidget* parent = form->parentWidget();
    return form != window && parent && parent != window ? parent : form;
}

// A hidden window lays its widgets out only when shown: done here, so that
// the sizes inside it are those of the window's size now.
void layOut(QWidget* window) {
    if (QLayout* layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

// What the window holds beside the display form's area (a menu bar when the
// form lies below one; nothing when the form is the window itself).
QSize aroundArea(QWidget* window, QWidget* area) {
    if (window == area)
        return QSize(0, 0);
    layOut(window);
    return window->size() - area->size();
}

// The display form takes the width or height: the window grows by what it
// holds around the form. A form inside an area of the window fills the area,
// and keeps a size larger than the window can be (a window no larger than
// the desktop): the window then shows the part of it that it holds.
void sizeForm(QWidget* window, TDisplaySurface* form, std::optional<int> width, std::optional<int> height) {
    QWidget* area = formArea(window, form);
    const QSize around = aroundArea(window, area);
    window->resize(width ? *width + around.width() : window->width(),
                   height ? *height + around.height() : window->height());
    if (area == form)
        return;
    layOut(window);
    form->resize(width ? std::max(*width, area->width()) : form->width(),
                 height ? std::max(*height, area->height()) : form->height());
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
        if (!m_formSizer || !m_formSizer(std::nullopt, *height))
            sizeForm(window, form, std::nullopt, *height);
    } else if (property == u"Width") {
        const std::optional<int> width = formExtent(integerValue(value), (m_formBoundedByDesktop ? desktopRect().width() : 0));
        if (!width)
            return WrongClientCommand;
        if (!m_formSizer || !m_formSizer(*width, std::nullopt))
            sizeForm(window, form, *width, std::nullopt);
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
