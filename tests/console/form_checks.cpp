/*
 * Examines a laid-out Qt form and reports, as readable strings, controls that stick out of their
 * parent, overlap or touch a sibling, show cut content, or get a poor tab order. formControls
 * turns a FormComponents registry into the list of widgets that every other function starts from,
 * and geometryProblems and the tab-order functions then keep only those under a given root.
 * focusOrder walks Qt's focus chain once round, and tabOrderProblems judges that sequence for
 * single visits, unbroken group boxes and reading order. Geometry and visibility are read as they
 * stand, so the form should be shown and its layouts settled before these calls.
 */
#include "tests/console/form_checks.h"

#include "common/up_down.h"
#include "console/radio_group.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>

namespace vistrel::test {

namespace {

// Names a widget in messages as "name (Class) at x,y wxh". The position is the parent-relative
// geometry, and an empty object name shows as a placeholder.
QString describe(const QWidget* w) {
    const QRect r = w->geometry();
    return QStringLiteral("%1 (%2) at %3,%4 %5x%6")
        .arg(w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName(),
             QString::fromLatin1(w->metaObject()->className()))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// True when the grandparent is a QTabWidget, because a tab widget keeps its pages in an inner
// stack and so a page's parent is that stack. formControls leaves pages out, since they fill their
// tab widget.
bool isPage(const QWidget* w) {
    const QWidget* stack = w->parentWidget();
    return stack != nullptr && qobject_cast<const QTabWidget*>(stack->parentWidget()) != nullptr;
}

// The area a child may take in its parent.
QRect innerArea(const QWidget* parent) {
    // A group box offers only its contents rect, its rect less the contents margins, so a child
    // lying over those margins counts as cut. Any other parent offers its whole rect in its own
    // coordinates, the same coordinates the child's geometry uses.
    if (qobject_cast<const QGroupBox*>(parent))
        return parent->contentsRect();
    return parent->rect();
}

// Only buttons give text here. Every '&' is removed so a mnemonic marker adds no width: "&Send" is
// measured as "Send".
QString textOf(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    text.remove(u'&');
    return text;
}

// Checks that a widget's size holds what it shows, with one branch per class, and the first
// matching branch wins. A class with no branch passes. Labels, check boxes and radio buttons are
// held to their own sizeHint; the others are held to the font height or text width plus fixed
// padding. Returns an empty string when nothing is cut.
QString contentProblem(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    const QSize size = w->size();
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        const QSize hint = label->sizeHint();
        if (size.width() < hint.width() || size.height() < hint.height())
            return QStringLiteral("text cut (needs %1x%2)").arg(hint.width()).arg(hint.height());
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const QSize hint = w->sizeHint();
        if (size.width() < hint.width() || size.height() < hint.height())
            return QStringLiteral("text cut (needs %1x%2)").arg(hint.width()).arg(hint.height());
    } else if (qobject_cast<const QPushButton*>(w)) {
        // A push button needs its caption width plus 8 and the font height plus 4. With a 13-pixel
        // font, a button must be at least 17 pixels high.
        if (size.width() < fm.horizontalAdvance(textOf(w)) + 8 || size.height() < fm.height() + 4)
            return QStringLiteral("caption cut");
    } else if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (size.height() < fm.height() + 4)
            return QStringLiteral("too low for its text");
        // displayText is what the edit draws, so an input mask's separators or a password echo are
        // measured as shown.
        if (size.width() < fm.horizontalAdvance(edit->displayText()) + 8)
            return QStringLiteral("text \"%1\" cut").arg(edit->displayText());
    } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        // The widest item decides. The 24 extra pixels leave room beside the text, so even an
        // empty combo needs 24 pixels of width.
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        if (size.width() < widest + 24 || size.height() < fm.height() + 4)
            return QStringLiteral("items cut");
    } else if (auto* group = qobject_cast<const QGroupBox*>(w)) {
        if (size.width() < fm.horizontalAdvance(group->title()) + 10)
            return QStringLiteral("title cut");
    } else if (qobject_cast<const common::TUpDown*>(w)) {
        // From here on, most limits are fixed pixel sizes that do not follow the font; the text
        // edit's two-line height is the exception.
        if (size.width() < 17 || size.height() < 22)
            return QStringLiteral("arrows cut");
    } else if (qobject_cast<const QSlider*>(w)) {
        if (size.width() < 60)
            return QStringLiteral("too short");
    } else if (qobject_cast<const QPlainTextEdit*>(w)) {
        if (size.width() < 60 || size.height() < 2 * fm.height())
            return QStringLiteral("too small");
    }
    return QString();
}

// Exempts a pair only when one side is an up-down whose associated widget is the other, in either
// order. Every other sibling pair is judged.
bool belongTogether(const QWidget* a, const QWidget* b) {
    // An edit and its up-down touch on purpose; the tab row and its corner
    // are placed by the page control.
    const auto* udA = qobject_cast<const common::TUpDown*>(a);
    const auto* udB = qobject_cast<const common::TUpDown*>(b);
    if ((udA && udA->associated() == b) || (udB && udB->associated() == a))
        return true;
    return false;
}

} // namespace

// Follows the registry's order of names. Each radio group is followed at once by its buttons, and
// each tab widget by its tab bar, because those are not registered by name. Entries that are not
// widgets, the form itself and tab pages are skipped.
QList<QWidget*> formControls(const console::FormComponents& components) {
    QList<QWidget*> controls;
    for (const QString& name : components.names()) {
        auto* w = qobject_cast<QWidget*>(components.object(name));
        if (w == nullptr || w == components.form() || isPage(w))
            continue;
        controls << w;
        if (auto* group = qobject_cast<console::TRadioGroup*>(w))
            for (int i = 0; i < group->count(); ++i)
                controls << group->button(i);
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            controls << tabs->tabBar();
    }
    return controls;
}

// Each visible control at or under root is checked against its parent and its own content, and
// then every pair of siblings is checked against each other. isVisible needs every ancestor
// visible too, so controls on tab pages that are not shown drop out.
QStringList geometryProblems(QWidget* root, const console::FormComponents& components) {
    QStringList problems;
    QList<QWidget*> shown;
    for (QWidget* w : formControls(components))
        if (w->isVisible() && (w == root || root->isAncestorOf(w)))
            shown << w;
    for (QWidget* w : shown) {
        QWidget* parent = w->parentWidget();
        // A control with no parent, or one that is a window, has no parent area to lie in. It is
        // reported and its other checks are skipped.
        if (parent == nullptr || w->isWindow()) {
            problems << describe(w) + QStringLiteral(" is a window of its own");
            continue;
        }
        // Geometry is in parent coordinates, the same as innerArea. In a 400x200 parent, a child
        // at 390,10 sized 30x20 ends at x 419 and is cut.
        if (!innerArea(parent).contains(w->geometry()))
            problems << describe(w) + QStringLiteral(" is cut by ") + describe(parent);
        if (const QString p = contentProblem(w); !p.isEmpty())
            problems << describe(w) + QStringLiteral(": ") + p;
    }
    // Each unordered pair is compared once, and only when both share a parent, since the
    // geometries of different parents are in different coordinates.
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            QWidget* a = shown[i];
            QWidget* b = shown[j];
            if (a->parentWidget() != b->parentWidget() || belongTogether(a, b))
                continue;
            // Overlap is reported in place of touch. For touch, the first rect grows by 2 on every
            // side: a button at x 10 with width 100 ends at 109, grows to 111, and so meets a
            // sibling starting at 111 across a one-pixel gap.
            if (a->geometry().intersects(b->geometry()))
                problems << describe(a) + QStringLiteral(" overlaps ") + describe(b);
            else if (a->geometry().adjusted(-2, -2, 2, 2).intersects(b->geometry()))
                problems << describe(a) + QStringLiteral(" touches ") + describe(b);
        }
    return problems;
}

// Follows nextInFocusChain from the widget the window reports as focused, or from the window
// itself, until the chain comes back to the start. It keeps only controls that take tab focus,
// come from formControls, lie strictly under root and are not hidden.
QList<QWidget*> focusOrder(QWidget* window, QWidget* root, const console::FormComponents& components) {
    const QList<QWidget*> controls = formControls(components);
    // From the control that has the focus when the window opens, round the
    // chain back to it.
    QList<QWidget*> order;
    QWidget* start = window->focusWidget() ? window->focusWidget() : window;
    QWidget* w = start;
    for (int steps = 0; steps < 10000; ++steps) {
        // On the first step the start itself is examined, unless it is the window, which is passed
        // over at once. The 10000-step bound ends the walk if the chain never leads back to the
        // start.
        if (steps > 0 || w == window)
            w = w->nextInFocusChain();
        if (steps > 0 && w == start)
            break;
        if (w == window)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && controls.contains(w) && root->isAncestorOf(w) && !w->isHidden())
            order << w;
    }
    return order;
}

QStringList tabOrderProblems(QWidget* window, QWidget* root, const console::FormComponents& components) {
    QStringList problems;
    const QList<QWidget*> order = focusOrder(window, root, components);

    // Every focusable control once.
    for (QWidget* w : formControls(components)) {
        // Uses the same filter as focusOrder, so a count of 0 means the walk never reached the
        // control, and more than 1 means it came round to it again before stopping.
        if (!root->isAncestorOf(w) || w->isHidden() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const qsizetype n = order.count(w);
        if (n != 1)
            problems << describe(w) + QStringLiteral(" is visited %1 times").arg(n);
    }

    // The controls of a group box one after another.
    QList<QGroupBox*> groups;
    // Every group box between a visited control and root is collected once, root excluded, in
    // order of first appearance and including nested boxes.
    for (QWidget* w : order)
        for (QWidget* p = w->parentWidget(); p != root && p != nullptr; p = p->parentWidget())
            if (auto* g = qobject_cast<QGroupBox*>(p); g && !groups.contains(g))
                groups << g;
    // A group's members must sit in one unbroken run. At positions 2, 3 and 6 the span is 5 but
    // the count is 3, so the group was left and entered again.
    for (QGroupBox* g : groups) {
        qsizetype first = -1, last = -1, count = 0;
        for (qsizetype i = 0; i < order.size(); ++i)
            if (g->isAncestorOf(order[i])) {
                if (first < 0)
                    first = i;
                last = i;
                ++count;
            }
        if (last - first + 1 != count)
            problems << describe(g) + QStringLiteral(" is left and entered again");
    }

    // Reading order, container by container: a control inside a group box
    // counts as its outermost group below the container.
    const auto unitIn = [](QWidget* container, QWidget* w) {
        QWidget* unit = w;
        for (QWidget* p = w->parentWidget(); p != container && p != nullptr; p = p->parentWidget())
            if (qobject_cast<QGroupBox*>(p))
                unit = p;
        return unit;
    };
    // Root is judged first, then each group box on its own, so the order inside a box is checked
    // against that box's own units.
    QList<QWidget*> containers{root};
    for (QGroupBox* g : groups)
        containers << g;
    for (QWidget* container : containers) {
        QList<QWidget*> units;
        for (QWidget* w : order)
            if (container->isAncestorOf(w)) {
                QWidget* u = unitIn(container, w);
                // Consecutive visits to one unit collapse into a single entry, so a whole group
                // box counts as one step in the sequence.
                if (units.isEmpty() || units.last() != u)
                    units << u;
            }
        constexpr int tolerance = 4;
        for (qsizetype i = 1; i < units.size(); ++i) {
            // Both rects are mapped into window coordinates so that units with different parents
            // can be compared; the window must be an ancestor of each unit.
            const QRect a(units[i - 1]->mapTo(window, QPoint()), units[i - 1]->size());
            const QRect b(units[i]->mapTo(window, QPoint()), units[i]->size());
            // A step fails when the next unit starts more than 4 pixels higher and its left edge
            // is below the previous unit's right edge less 4. From 10,100 with width 100 (right
            // edge 109) to 60,10: 10 < 96 and 60 < 105, so it goes back up. A unit starting at x
            // 105 or more would count as a new column.
            if (b.top() < a.top() - tolerance && b.left() < a.right() - tolerance)
                problems << QStringLiteral("from ") + describe(units[i - 1]) + QStringLiteral(" back up to ") +
                                describe(units[i]);
        }
    }
    return problems;
}

} // namespace vistrel::test
