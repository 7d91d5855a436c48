#pragma once
// TForm1: the design editor's main window. Its central widget is the canvas,
// the display surface of the editor's own display model, so every label,
// shape, image, the video panel and the web page of a design lie on it. The
// form owns the editing state: the design's lines, the shown objects'
// "Visible" lines, the counters of the next free objects and whether the
// design is saved.

#include "common/file_dialog.h"
#include "common/regtools.h"
#include "designer/core/design_file.h"
#include "designer/core/rescale.h"
#include "designer/core/window_placement.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class TChooseWorkDirForm;
class QMouseEvent;

namespace vistrel::platform {
class WindowManagerWatch;
} // namespace vistrel::platform

namespace vistrel::display {
class TDisplaySurface;
class TEvaluation;
class TShape;
class TSImage;
} // namespace vistrel::display

namespace vistrel::designer {

class TAboutdlg;
class TEditScript;
class TNewDesign;
class CanvasEditor;
class ObjectCounters;
struct AddResult;
struct DesignValues;
enum class ObjectKind;
enum class StackEnd;

constexpr int MessageCount = 30;

// Indexes of the message table that the main form itself shows.
enum MessageIndex {
    MsgWrongLanguageFile = 0,
    MsgCouldNotLoadLanguage = 3,
    MsgErrorLoadingLanguage = 4,
    MsgCannotCreate = 5,
    MsgDesignNotSaved = 6,
    MsgSaveFile = 7,
    MsgObjectHint = 18,
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Start-up: settings access, message texts, language file, caption, line
    // lists, menu states and the work directory.
    void FormCreate();
    // At each own show: window placement, the canvas model (once), the
    // design named on the command line, the base size for rescaling.
    void FormShow();
    // The close question. canClose is false when the editor stays open.
    void FormCloseQuery(bool& canClose);
    // The close question's own part, also asked by the commands that replace
    // the design (Open, New, Clear Design): nothing asked while the design
    // is saved; Yes saves it, No gives its changes up. False (the command
    // ends, the design stays) on Cancel or when it was not saved.
    bool unsavedDesignMayGo();
    // Releases the line lists.
    void FormClose();
    // Stores the window's bounds and releases the settings access and the
    // canvas model. Runs once; the destructor runs it when nobody did.
    void FormDestroy();

    void Exit1Click();
    void About1Click();

    // The Edit menu's language and work-directory commands
    // (form1_edit_commands.cpp). Language: the chosen file is stored and,
    // when the close question allows it, the main form and every dialog are
    // loaded again in place in the new language (the forms stay, the design
    // goes). Work directory: the dialog's folder for the editor, the display
    // client or both.
    void Language1Click();
    void ChangeWorkdir1Click();

    // The design file commands (form1_design_files.cpp).
    void Open1Click();
    void Save1Click();
    void Saveas1Click();
    // Opens the design file at path (it exists) as Open does; false (and a
    // message) when it could not be read.
    bool OpenDesignFile(const QString& path);
    // The resize handler that rescales the design's objects to the canvas.
    void ScaleObjectsToClientSize();
    // Writes the design to path as Save does; false (and a message) when
    // the file could not be written, and then Saved is unchanged.
    bool WriteDesignFile(const QString& path);

    // The design commands (form1_design_commands.cpp): New, Design Values
    // (also the right press on the bare canvas), Clear Design, Edit Script.
    void New1Click();
    void DesignValues1Click();
    void ClearDesign1Click();
    void EditScript1Click();
    // Wires the four commands to their menu items.
    void connectDesignCommands();

    // The editing mouse handlers of every design object (form1_mouse.cpp).
    // object: the label, shape, image or the video panel under the mouse;
    // the event's position is in canvas coordinates.
    void ObjectMouseDown(QObject* object, QMouseEvent* event);
    void ObjectMouseMove(QObject* object, QMouseEvent* event);
    void ObjectMouseUp(QObject* object, QMouseEvent* event);
    // The bare canvas's mouse: the cursor back to the arrow; a right press
    // opens the design values; a left click drops the selection.
    void FormMouseMove();
    void FormMouseDown(Qt::MouseButton button);
    void FormClick();

    // The canvas commands (form1_canvas.cpp).
    void AddLabelClick();
    void AddShapeClick();
    // True when an image was added.
    bool AddImageClick();
    void AddVideoClick();
    // Places the four marks around the object and makes it the selected one.
    void MarkObject(QObject* object);
    void DeleteObjectdel1Click();
    void FormKeyDown(int key);
    void Copy1Click();
    void PasteV1Click();
    void BringtoFront1Click();
    void Sendtoback1Click();
    // After NextLabel, NextShape or NextImage were set from outside (New,
    // Clear Design, Open, the script, renumbering): each Add item is enabled
    // while its kind has a free slot.
    void UpdateAddItems();
    // The canvas's editing logic; nullptr before the model exists.
    CanvasEditor* canvasEditor();

    // The object dialogs (form1_object_dialogs.cpp). Object Properties opens
    // the dialog of the selected object; the edit functions fill a dialog
    // from the object, show it and apply it after Ok (true when applied).
    void ObjectProperties1Click();
    void editObjectProperties(QObject* object);
    bool editImageProperties(display::TSImage* image);
    bool editShapeProperties(display::TShape* shape);
    bool editVideoProperties();
    // The web page's commands: add or edit it through its dialog, remove it.
    void AddWebpageClick();
    void WebpageProperties1Click();
    void DeleteWebpage1Click();

    display::TDisplaySurface* canvas() const { return m_canvas; }
    // The command line's arguments after the program name; the program
    // entry passes them, tests set them before the first show.
    QStringList Arguments;
    // The About dialog, created by the program entry.
    QPointer<TAboutdlg> Aboutdlg;
    // The design-values dialog (it holds the design's switches) and the
    // script editor, created by the program entry.
    QPointer<TNewDesign> NewDesign;
    QPointer<TEditScript> EditScript;
    // The work-directory dialog, created by the program entry.
    QPointer<TChooseWorkDirForm> ChooseWorkDirForm;

    // Editing state.
    bool Saved = false;
    std::unique_ptr<TRegTools> RegTools;
    QPointer<QObject> SelectedObject;
    QPointer<QObject> CopiedObject;
    std::unique_ptr<QStringList> DesignLines;
    std::unique_ptr<display::TEvaluation> Evaluation;
    int NextLabel = 0, NextShape = 0, NextImage = 0;
    int PressX = 0, PressY = 0;
    int LoadClientWidth = 0, LoadClientHeight = 0;
    bool Moving = false, SizingBoth = false, SizingWidth = false, SizingHeight = false;
    std::unique_ptr<QStringList> VisibleLines;
    QString WorkDir;
    std::array<QString, MessageCount> Messages;
    // The design's switches ("Clear Client", "Save client info", "Recalc
    // Object Nr. at Save", "Save Design as Unicode"): the check boxes of the
    // design-values dialog, which the writer obeys. The reader sets the
    // first two (all off while there is no dialog).
    DesignSwitches designSwitches() const;
    void setDesignFileSwitches(const DesignSwitches& switches);
    // Scales the shown objects from the size the design was loaded at.
    DesignScaler Scaler;

    // The corner marks of the selected object.
    QWidget* DotUpLeft = nullptr;
    QWidget* DotUpRight = nullptr;
    QWidget* DotDownLeft = nullptr;
    QWidget* DotDownRight = nullptr;

    common::TFileDialog OpenDesignDlg{common::TFileDialog::Open, QStringLiteral("OpenDesignDlg")};
    common::TFileDialog SaveDesignDlg{common::TFileDialog::Save, QStringLiteral("SaveDesignDlg")};
    common::TFileDialog OpenImageDlg{common::TFileDialog::Open, QStringLiteral("OpenImageDlg")};
    common::TFileDialog OpenVideoDlg{common::TFileDialog::Open, QStringLiteral("OpenVideoDlg")};
    common::TFileDialog OpenLanguageDlg{common::TFileDialog::Open, QStringLiteral("OpenLanguageDlg")};

    // The main menu: the menus and their items.
    QMenu *File1, *Edit1, *Add1, *Help1;
    QAction *New1, *Open1, *Save1, *Saveas1, *Exit1;
    QAction *ObjectProperties1, *DeleteObjectdel1, *Copy1, *PasteV1, *BringtoFront1, *Sendtoback1,
        *WebpageProperties1, *DeleteWebpage1, *DesignValues1, *EditScript1, *ClearDesign1, *Language1,
        *ChangeWorkdir1;
    QAction *AddLabel, *AddShape, *AddImage, *AddVideo, *AddWebpage;
    QAction* About1;

    // Whether the resize handler rescales the design (installed by FormShow,
    // removed when closing goes ahead).
    bool rescaleOnResize() const { return m_rescaleOnResize; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenu();
    void connectCanvasCommands();
    void addNumbered(ObjectKind kind);
    void finishAdd(const AddResult& result);
    void showSelection();
    void hideMarks();
    void restackSelected(StackEnd end);
    // The picture the user chose in the picture dialog; nothing on Cancel.
    std::optional<QString> askPicture();
    void loadCounters();
    void storeCounters();
    void connectObjectDialogCommands();
    // The marks follow an object whose geometry a dialog changed.
    void followMarks(QObject* object);
    void setUpWorkDir();
    // The four file dialogs of designs, pictures and videos start in WorkDir.
    void followWorkDir();
    // Drops every pointer into the canvas model and the editing state built
    // on it, before the model goes.
    void forgetModel();
    // The language reload after the close question allowed it.
    void reloadInPlace(QObject* sender);
    // The stored placement, applied as far as the window's frame is known.
    void placeWindow();
    // What the window manager says of the window now, and where its client
    // area stands now (as the window system has it, where it says it).
    WindowFacts windowFacts(QRect* client = nullptr) const;
    // The window goes where the placement puts it for what the window
    // manager says now; the normal bounds follow the window, and the
    // design's base size is taken once the window has its size.
    void followWindowManager();
    // The Expose of the window.
    void windowExposed(QObject* watched);
    // A first start stores the outer size the window shows with.
    void storeFirstSize();
    // The window shows at the size the design gave it, not maximised.
    void showAtDesignSize();
    // A design that made the window larger: the outer window fits the
    // work area.
    void fitToWorkArea();
    // The client area goes there; keepDesign: the canvas keeps the
    // design's size where the window became smaller than it.
    void setClient(const QRect& client, bool keepDesign);
    // A design's "Client Width" or "Client Height" (the canvas's width or
    // height): in a maximised window the canvas alone takes it and the
    // normal window takes it once it shows (true); elsewhere the window
    // takes it (false), and one not placed yet keeps it when it is placed.
    bool sizeCanvas(std::optional<int> width, std::optional<int> height);
    // The canvas fills its area again once the window, normal, stands at
    // the size it was placed at.
    void canvasFillsWindowAgain(const WindowFacts& facts, const QRect& client);
    // The outer bounds to store: the normal window's, also while maximised.
    QRect boundsToStore() const;
    void createModel();
    // True when the design named on the command line was opened.
    bool openCommandLineDesign();
    // The canvas's size now is the design's own: LoadClientWidth/Height
    // and the scaler's base are taken, and the resize handler installed.
    void startRescaling();
    // The shown objects' lines, the next free numbers and the menu items
    // that follow them, from a design just read (Open, the script's OK).
    void takeEditorState(const EditorState& state);
    // The object of the design under a point of the canvas: the topmost
    // shown label, shape or image, or nullptr.
    QObject* objectAt(const QPoint& canvasPos) const;
    // The canvas's size from values, its colours from the design-values
    // dialog.
    void applyDesignValues(const DesignValues& values);
    // Every object hidden and reset, no lines, every Add item back, no
    // selection; the video stopped and the web page's items reset; nothing
    // left unsaved.
    void emptyCanvas();
    // The canvas shows no video (no web page) any more: the video is
    // stopped and its Add item comes back (the web page's items as for a
    // design without one).
    void dropVideo();
    void dropWebpage();

    display::TDisplaySurface* m_canvas;
    QPointer<QObject> m_mouseObject; // the object pressed, while a button is held
    bool m_rescaleOnResize = false;
    WindowPlacement m_placement;
    // What the window manager says of the window (made at the first show).
    platform::WindowManagerWatch* m_windowManager = nullptr;
    // The window was on the screen.
    bool m_exposed = false;
    // The design's base size is taken once the window has its size.
    bool m_baseSizePending = false;
    // followWindowManager runs (the geometry it sets calls it again).
    bool m_following = false;
    // The show opens the design named on the command line: it sizes the
    // window, also a maximised one, which then shows normal at its size.
    bool m_showOpensDesign = false;
    // The bounds to store, taken when closing goes ahead (before the window
    // is set normal, which X11 carries out later).
    std::optional<QRect> m_closingBounds;
    bool m_destroyed = false;
    bool m_barePress = false; // the left button went down on the bare canvas
    std::unique_ptr<ObjectCounters> m_counters;
    std::unique_ptr<CanvasEditor> m_editor;
};

} // namespace vistrel::designer
