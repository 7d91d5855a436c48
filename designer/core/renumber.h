#pragma once
// Moving the shown labels, shapes and images down to the lowest numbers of
// their kind before a design is written.

namespace vistrel::display {
class TEvaluation;
}

namespace vistrel::designer {

struct EditorState;

// Each shown object of a kind, in ascending order, takes the next free
// number from 0: the object there takes over its look, geometry, picture
// and binding numbers, and the old one is hidden. The visible lines are
// renamed by their parsed object word and number (their order, the
// stacking order, stays); a line kept for a hidden object whose number a
// shown object now takes is dropped, so that no number has two visible
// lines. The next numbers become the counts of shown objects.
void RecalcObjectNumbers(display::TEvaluation& model, EditorState& state);

} // namespace vistrel::designer
