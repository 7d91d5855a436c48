#pragma once
// The console's forms as the program creates them at its start: the main
// form's creation handler, then the dialogs that belong to it, in this order.
// Each loads its block of the language file while it is created and reports
// what it cannot load itself.

namespace vistrel::console {

class TForm1;

// Runs the creation handler of form1 (made, its options set) and, unless the
// start was refused, creates the project editor, the work-directory dialog
// and the foul entry dialog.
void createConsoleForms(TForm1& form1);

} // namespace vistrel::console
