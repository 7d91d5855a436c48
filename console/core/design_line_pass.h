#pragma once
// The console's reading of an activated design: its "Settings" lines bind
// labels and images to values, its label lines tell the sender what the
// clients show after loading it.

#include "console/core/activation_host.h"
#include "console/core/design_bindings.h"
#include "console/core/design_text.h"
#include "console/core/foul_colours.h"
#include "console/core/label_value_cache.h"


namespace vistrel::console {

struct DesignPassTarget {
    LabelValueCache& cache;
    DesignBindings& bindings;
    FoulColours& colours;
    // "Show reaction time on lanetime": reaction-time labels stay visible.
    bool showReactionTime = false;
};

// Every line, first to last, in its own guard (a failing line beeps and the
// next follows):
//  - "Client Clear" / "Client Width n" / "Client Height n", words compared
//    upper-cased: Clear empties the caches, stops the label timers and
//    clears the tables; Width and Height move the client-size controls (not
//    when n is not a number).
//  - "Label m Text|Color|FontColor|Visible v" primes the cache with v (the
//    rest of the line); m that is not a number is label 149.
//  - "Label r Settings a b c d" binds label r (0 when not a number) and
//    raises MaxLabelIndex; a personal-foul (62..74) or team-foul (61) label
//    takes its own earlier FontColor as the normal foul colour; a
//    reaction-time label (96) at position 0 or 5 is hidden unless
//    showReactionTime; its Visible lines then prime nothing, since the
//    clients get the hide after the whole design.
//  - "Image j Settings a b c d" binds image j.
// A label or image number outside the tables beeps and changes nothing.
// MaxLabelIndex is not reset here. The pass takes time with the lines alone:
// a clear met again before anything changed does again only what undoes
// the lines since the last one.
void RunDesignLines(const DesignText& design, DesignPassTarget target, ActivationHost& host);

} // namespace vistrel::console
