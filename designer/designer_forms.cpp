#include "designer/designer_forms.h"

#include "common/choose_work_dir_form.h"
#include "designer/about_dialog.h"
#include "designer/dialogs.h"
#include "designer/edit_script_dialog.h"
#include "designer/object_dialogs.h"
#include "designer/form1.h"
#include "designer/label_edit_dialog.h"
#include "designer/language/load_language_choose_work_dir_form.h"
#include "designer/new_design_dialog.h"
#include "platform/store_reports.h"

#include <QDebug>

namespace vistrel::designer {

namespace {

// The editor has no message log: notices of the settings store go to the
// error output, a store that cannot be saved also to one box.
std::unique_ptr<platform::StoreReports> storeReports(QWidget* form) {
    return std::make_unique<platform::StoreReports>(platform::StoreReports::Sink{
        [](const QString& text) { qWarning().noquote() << text; }, platform::StoreReports::warningBox(form)});
}

} // namespace

DesignerForms::DesignerForms() {
    // The store's failures are noted from the first write on; a default
    // that cannot be written back no longer ends the start.
    auto form1 = std::make_unique<TForm1>();
    StoreReports = storeReports(form1.get());
    Form1 = std::move(form1);
    TForm1* form = Form1.get();
    form->FormCreate();
    StoreReports->start();
    NewDesign = new TNewDesign(form);
    LabelEdit = new TLabelEdit(form);
    EditScript = new TEditScript(form);
    ImageEdit = new TImageEdit(form);
    EditWebsite = new TEditWebsite(form);
    EditShape = new TEditShape(form);
    EditVideo = new TEditVideo(form);
    Aboutdlg = new TAboutdlg(form, form);
    ChooseWorkDirForm = new TChooseWorkDirForm(VistrelProgram::Designer, &LoadLanguageChooseWorkDirForm, form);
    form->Aboutdlg = Aboutdlg;
    form->NewDesign = NewDesign;
    form->EditScript = EditScript;
    form->ChooseWorkDirForm = ChooseWorkDirForm;
    form->connectDesignCommands();
}

DesignerForms::~DesignerForms() = default;

} // namespace vistrel::designer
