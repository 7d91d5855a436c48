/*
 * Holds the main window's built-in language table: 97 rows numbered 0 to 96, each naming a
 * component, its kind, the entry it sets (message, hint, caption or filter), an index and the
 * default English text. Rows 0 to 29 are messages whose index equals their row number, followed by
 * the window's own hint and caption, the hints of the four corner dots, the file dialog filters,
 * and the menu rows. Each menu entry takes two rows, caption then hint, placed by its position in
 * the menus. form1LanguageBlock hands the table to the language loader.
 */
#include "designer/language/form1_language_table.h"

namespace vistrel::designer {

namespace {

using common::LanguageRow;
using V = common::Vcl;
using E = common::Entry;
// Being constexpr, the positions are worked out at compile time, so the table stays a constant
// array; rows for a top-level menu such as File1 leave item at its default of -1, and rows for an
// entry give the menu and the entry's place within it, counted from 0.
constexpr int M(int menu, int item = -1) {
    return menuPosition(menu, item);
}

// The menu rows name their item for the reader; the loader finds the item
// by its position only.
// clang-format off
const LanguageRow kForm1Rows[] = {
    {0, "Messages", V::Form, E::Message, 0, "Wrong Language File, not completely loaded"},
    {1, "Messages", V::Form, E::Message, 1, "Please Restart Program to load Language File"},
    {2, "Messages", V::Form, E::Message, 2, "Restart Program"},
    {3, "Messages", V::Form, E::Message, 3, "Could not load Language File"},
    {4, "Messages", V::Form, E::Message, 4, "Error Loading Language File"},
    {5, "Messages", V::Form, E::Message, 5, "Cannot create "},
    {6, "Messages", V::Form, E::Message, 6, "Design not saved, save now?"},
    {7, "Messages", V::Form, E::Message, 7, "Save File"},
    {8, "Messages", V::Form, E::Message, 8, "Maximum Count of Labels reached."},
    {9, "Messages", V::Form, E::Message, 9, "No more Labels available"},
    {10, "Messages", V::Form, E::Message, 10, "Maximum count of shapes reached."},
    {11, "Messages", V::Form, E::Message, 11, "No more shapes available"},
    {12, "Messages", V::Form, E::Message, 12, "Maximum count of images reached."},
    {13, "Messages", V::Form, E::Message, 13, "No more images available"},
    {14, "Messages", V::Form, E::Message, 14, "Could not read picture. Wrong format?"},
    {15, "Messages", V::Form, E::Message, 15, "Error reading picture"},
    {16, "Messages", V::Form, E::Message, 16, "Could not open serial port"},
    {17, "Messages", V::Form, E::Message, 17, "Port open error"},
    {18, "Messages", V::Form, E::Message, 18, "Left mouse button: move and resize, right: edit properties"},
    {19, "Messages", V::Form, E::Message, 19, ""},
    {20, "Messages", V::Form, E::Message, 20, ""},
    {21, "Messages", V::Form, E::Message, 21, ""},
    {22, "Messages", V::Form, E::Message, 22, ""},
    {23, "Messages", V::Form, E::Message, 23, ""},
    {24, "Messages", V::Form, E::Message, 24, ""},
    {25, "Messages", V::Form, E::Message, 25, ""},
    {26, "Messages", V::Form, E::Message, 26, ""},
    {27, "Messages", V::Form, E::Message, 27, ""},
    {28, "Messages", V::Form, E::Message, 28, ""},
    {29, "Messages", V::Form, E::Message, 29, ""},
    {30, "Form1", V::Form, E::Hint, 0, "Left mouse button: release object mark, Right: Edit properties"},
    {31, "Form1", V::Form, E::Caption, 0, "Vistrel Designer "},
    {32, "DotUpLeft", V::Shape, E::Hint, 0, ""},
    {33, "DotUpRight", V::Shape, E::Hint, 0, ""},
    {34, "DotDownLeft", V::Shape, E::Hint, 0, ""},
    {35, "DotDownRight", V::Shape, E::Hint, 0, ""},
    {36, "OpenVideoDlg", V::OpenDialog, E::Filter, 0, "Video files|*.avi; *.mov; *.mpg; *.mpeg;|all files|*.*"},
    {37, "OpenDesignDlg", V::OpenDialog, E::Filter, 0, "Design files|*.txt"},
    {38, "SaveDesignDlg", V::SaveDialog, E::Filter, 0, "Design files|*.txt"},
    {39, "File1", V::MenuItem, E::Caption, M(0), "&File"},
    {40, "File1", V::MenuItem, E::Hint, M(0), ""},
    {41, "New1", V::MenuItem, E::Caption, M(0, 0), "&New"},
    {42, "New1", V::MenuItem, E::Hint, M(0, 0), "Create new design"},
    {43, "Open1", V::MenuItem, E::Caption, M(0, 1), "&Open"},
    {44, "Open1", V::MenuItem, E::Hint, M(0, 1), "Opens an existing design"},
    {45, "Save1", V::MenuItem, E::Caption, M(0, 2), "&Save"},
    {46, "Save1", V::MenuItem, E::Hint, M(0, 2), "Saves actual design"},
    {47, "Saveas1", V::MenuItem, E::Caption, M(0, 3), "Save as"},
    {48, "Saveas1", V::MenuItem, E::Hint, M(0, 3), "Saves design to a different file"},
    {49, "Exit1", V::MenuItem, E::Caption, M(0, 4), "E&xit"},
    {50, "Exit1", V::MenuItem, E::Hint, M(0, 4), "Exit program"},
    {51, "Edit1", V::MenuItem, E::Caption, M(1), "&Edit"},
    {52, "Edit1", V::MenuItem, E::Hint, M(1), "edit menu"},
    {53, "ObjectProperties1", V::MenuItem, E::Caption, M(1, 0), "Object Properties"},
    {54, "ObjectProperties1", V::MenuItem, E::Hint, M(1, 0), "Lets you change object values"},
    {55, "DeleteObjectdel1", V::MenuItem, E::Caption, M(1, 1), "Delete Object \tdel"},
    {56, "DeleteObjectdel1", V::MenuItem, E::Hint, M(1, 1), "deletes marked object"},
    {57, "Copy1", V::MenuItem, E::Caption, M(1, 2), "Copy"},
    {58, "Copy1", V::MenuItem, E::Hint, M(1, 2), "Copies object to internal clipboard"},
    {59, "PasteV1", V::MenuItem, E::Caption, M(1, 3), "Paste"},
    {60, "PasteV1", V::MenuItem, E::Hint, M(1, 3), "pastes copied object to design"},
    {61, "BringtoFront1", V::MenuItem, E::Caption, M(1, 4), "Bring to Front"},
    {62, "BringtoFront1", V::MenuItem, E::Hint, M(1, 4), "shows current object in front"},
    {63, "Sendtoback1", V::MenuItem, E::Caption, M(1, 5), "Send to back"},
    {64, "Sendtoback1", V::MenuItem, E::Hint, M(1, 5), "send current object to back"},
    {65, "WebpageProperties1", V::MenuItem, E::Caption, M(1, 6), "Webpage Properties"},
    {66, "WebpageProperties1", V::MenuItem, E::Hint, M(1, 6), "Edit Webpage properties"},
    {67, "DeleteWebpage1", V::MenuItem, E::Caption, M(1, 7), "Delete Webpage"},
    {68, "DeleteWebpage1", V::MenuItem, E::Hint, M(1, 7), "deletes Webpage"},
    {69, "DesignValues1", V::MenuItem, E::Caption, M(1, 8), "Design &Values"},
    {70, "DesignValues1", V::MenuItem, E::Hint, M(1, 8), "Edit actual design values"},
    {71, "EditScript1", V::MenuItem, E::Caption, M(1, 9), "Edit &Script"},
    {72, "EditScript1", V::MenuItem, E::Hint, M(1, 9), "Edit design script in text file format"},
    {73, "ClearDesign1", V::MenuItem, E::Caption, M(1, 10), "Clear &Design"},
    {74, "ClearDesign1", V::MenuItem, E::Hint, M(1, 10), "Clears the Design"},
    {75, "Language1", V::MenuItem, E::Caption, M(1, 11), "&Language"},
    {76, "Language1", V::MenuItem, E::Hint, M(1, 11), "Load a language file"},
    {77, "ChangeWorkdir1", V::MenuItem, E::Caption, M(1, 12), "Change &Workdir"},
    {78, "ChangeWorkdir1", V::MenuItem, E::Hint, M(1, 12), "Changes the Work directory"},
    {79, "Add1", V::MenuItem, E::Caption, M(2), "&Add"},
    {80, "Add1", V::MenuItem, E::Hint, M(2), "add menu"},
    {81, "AddLabel", V::MenuItem, E::Caption, M(2, 0), "Label"},
    {82, "AddLabel", V::MenuItem, E::Hint, M(2, 0), "Adds a new label"},
    {83, "AddShape", V::MenuItem, E::Caption, M(2, 1), "Shape"},
    {84, "AddShape", V::MenuItem, E::Hint, M(2, 1), "Adds a new shape"},
    {85, "AddImage", V::MenuItem, E::Caption, M(2, 2), "Image"},
    {86, "AddImage", V::MenuItem, E::Hint, M(2, 2), "Adds a new Image"},
    {87, "AddVideo", V::MenuItem, E::Caption, M(2, 3), "Video"},
    {88, "AddVideo", V::MenuItem, E::Hint, M(2, 3), "Adds a Video"},
    {89, "AddWebpage", V::MenuItem, E::Caption, M(2, 4), "Webpage"},
    {90, "AddWebpage", V::MenuItem, E::Hint, M(2, 4), "Adds a webpage"},
    {91, "Help1", V::MenuItem, E::Caption, M(3), "&Help"},
    {92, "Help1", V::MenuItem, E::Hint, M(3), "Help edit menu"},
    {93, "About1", V::MenuItem, E::Caption, M(3, 0), "&About"},
    {94, "About1", V::MenuItem, E::Hint, M(3, 0), "Show About Dialog"},
    {95, "OpenLanguageDlg", V::OpenDialog, E::Filter, 0, "Language Files|*.lng|all files|*.*"},
    {96, "OpenImageDlg", V::OpenPictureDialog, E::Filter, 0,
     "All pictures|*.bmp; *.ico; *.jpg; *.jpeg; *.png; *.gif|all files|*.*"},
};
// clang-format on

} // namespace

// The loader reads the table through this block, each row by its own number.
common::LanguageBlock form1LanguageBlock() {
    // The table holds 97 rows, numbered from 0 to 96, the same count as the block's last number,
    // so a row added at the end needs that number raised as well.
    return {kForm1Rows, 0, 97};
}

} // namespace vistrel::designer
