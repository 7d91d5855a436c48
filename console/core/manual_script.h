#pragma once
// "Send Script" of the Manual Control tab: the script's lines go to the
// clients, except its "Settings" lines, which bind labels and images as an
// activated design's do.

#include "console/core/activation_host.h"
#include "console/core/design_bindings.h"
#include "console/core/design_text.h"
#include "console/core/label_value_cache.h"

#include <QStringList>

namespace vistrel::console {

// MaxLabelIndex starts at 0. Every line, first to last, in its own guard (a
// failing line beeps and the next follows); words compare exactly:
//  - "Client Clear" empties the caches and the tables, and is sent.
//  - Every "Label k ..." line raises MaxLabelIndex to k when k < 150.
//    "Label n Settings a b c d" binds label n and is not sent; any other
//    Label line is sent.
//  - "Image n Settings a b c d" binds image n and is not sent.
//  - Every other line is sent (the sender ignores empty ones).
// A Settings line whose number lies outside the tables beeps and binds
// nothing. No names are sent and no timer is started.
void SendScriptLines(const QStringList& lines, LabelValueCache& cache, DesignBindings& bindings, ActivationHost& host);
void SendScriptLines(const DesignText& script, LabelValueCache& cache, DesignBindings& bindings, ActivationHost& host);

} // namespace vistrel::console
