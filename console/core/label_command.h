#pragma once
// "Label n <property> <value>": the label commands the console's own
// operations build (roster names, fouls, penalties). The "Label n " heads of
// the 150 labels are made once, so a command costs one allocation.

#include "console/core/design_bindings.h"

#include <QString>
#include <QStringView>
#include <functional>

namespace vistrel::console {

// "Label " + n + " " for n = 0..149; for any other n built each time.
QString labelHead(int label);

// "Label n <property> <value>". An empty value ends the command after the
// blank behind the property (the label's value becomes empty); a value of
// one blank shows a blank.
QString labelCommand(int label, QStringView property, QStringView value);

inline QString labelText(int label, QStringView value) {
    return labelCommand(label, u"Text", value);
}

// Where the console's own label values go: send takes the whole command;
// showsAlready (optional; the sender's) tells a value the label shows
// already, for which no command needs to be built.
struct LabelOutput {
    using Send = std::function<void(const QString& command)>;
    using ShowsAlready = std::function<bool(int label, QStringView property, QStringView value)>;

    Send send;
    ShowsAlready showsAlready;

    void operator()(int label, QStringView property, QStringView value) const {
        if (showsAlready && showsAlready(label, property, value))
            return;
        send(labelCommand(label, property, value));
    }
    void text(int label, QStringView value) const { (*this)(label, u"Text", value); }
};

} // namespace vistrel::console
