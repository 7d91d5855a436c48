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

namespace vistrel::designer {

DesignerForms::DesignerForms() : Form1(std::make_unique<TForm1>()) {
    TForm1* form = Form1.get();
    form->FormCreate();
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
