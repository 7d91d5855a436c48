#pragma once
// The editor's forms as the program entry creates them: the main form first
// (its creation handler runs before any dialog exists), then the dialogs in
// their fixed order. The dialogs belong to the main form. Settings that
// cannot be saved are reported once while the forms live, and the editor
// goes on with the values it read.

#include <memory>

class TChooseWorkDirForm;

namespace vistrel::platform {
class StoreReports;
}

namespace vistrel::designer {

class TAboutdlg;
class TEditScript;
class TEditShape;
class TEditVideo;
class TEditWebsite;
class TForm1;
class TImageEdit;
class TLabelEdit;
class TNewDesign;

struct DesignerForms {
    DesignerForms();
    ~DesignerForms();
    DesignerForms(const DesignerForms&) = delete;
    DesignerForms& operator=(const DesignerForms&) = delete;

    // Before the forms, so that it outlives every write they make as they go.
    std::unique_ptr<platform::StoreReports> StoreReports;
    std::unique_ptr<TForm1> Form1;
    TNewDesign* NewDesign = nullptr;
    TLabelEdit* LabelEdit = nullptr;
    TEditScript* EditScript = nullptr;
    TImageEdit* ImageEdit = nullptr;
    TEditWebsite* EditWebsite = nullptr;
    TEditShape* EditShape = nullptr;
    TEditVideo* EditVideo = nullptr;
    TAboutdlg* Aboutdlg = nullptr;
    TChooseWorkDirForm* ChooseWorkDirForm = nullptr;
};

} // namespace vistrel::designer
