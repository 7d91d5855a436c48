/*
 * The image, shape, video and web-page dialogs are built here in code. Each constructor lays its
 * controls out on a grid with the shared TObjectDialog helpers (number fields, the four bounds
 * fields, Ok and Cancel), applies its built-in texts, then runs its creation handler to load its
 * block from the editor's language file. A number field pairs an edit with an up-down that holds
 * the value, and BoundsFields maps a QRect onto four of them. The language blocks reach the
 * controls through targetsOf: the widgets by object name, plus the file dialog or preview shape of
 * each dialog.
 */
#include "designer/object_dialogs.h"

#include "common/qestring.h"
#include "common/show_message_box_text.h"
#include "common/up_down.h"
#include "common/widget_targets.h"
#include "designer/core/design_paths.h"
#include "designer/language/object_dialogs_language_table.h"
#include "display/display_surface.h"
#include "display/picture_file.h"
#include "display/shape.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <limits>

namespace vistrel::designer {

namespace {

// The controls are made without texts: their texts are the rows of the
// dialog's language block, applied once all are made.
QComboBox* makeList(QWidget* parent, const char* name) {
    // The object name is how the language block and targetsOf find the list; at most 20 items show
    // before the drop-down scrolls.
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setMaxVisibleItems(20);
    return list;
}

QCheckBox* makeCheck(QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // A push button in a dialog is auto-default by default and takes Enter for itself once it has
    // focus; switching that off leaves Enter to the dialog.
    button->setAutoDefault(false);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Texts loaded from the language file are shown literally and never read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A picture read as the displays read it (by its content); null when it
// cannot be read (also a declared size beyond the reader's allocation limit).
QImage readPicture(const QString& path) {
    // A failed read throws, and it becomes a null image here; LoadImageClick reports a null image
    // to the user.
    try {
        return display::readPictureFile(path);
    } catch (const std::exception&) {
        return QImage();
    }
}

// The upper limit of every Top, Left, Height and Width field.
constexpr int kMaxBound = 10000;

// The dialogs' components as their blocks reach them: the widgets by name,
// the file dialog's filter, and the shape drawn on the shape dialog's
// preview.
std::unique_ptr<common::WidgetTargets> targetsOf(QWidget* form, common::TFileDialog* fileDialog) {
    // The file dialog is added only when one is passed, so the shape dialog's targets hold no
    // filter.
    auto targets = std::make_unique<common::WidgetTargets>(form);
    if (fileDialog != nullptr)
        targets->addFileDialog(fileDialog);
    return targets;
}
std::unique_ptr<common::WidgetTargets> targetsOf(TImageEdit* form) {
    return targetsOf(form, &form->OpenImageDlg);
}
std::unique_ptr<common::WidgetTargets> targetsOf(TEditWebsite* form) {
    return targetsOf(form, &form->OpenWebsiteDlg);
}
std::unique_ptr<common::WidgetTargets> targetsOf(TEditVideo* form) {
    return targetsOf(form, &form->OpenVideo);
}
std::unique_ptr<common::WidgetTargets> targetsOf(TEditShape* form) {
    auto targets = targetsOf(form, nullptr);
    // Entries named Shape1 in the shape block reach PreviewSurface, the widget the preview shape
    // is drawn on.
    targets->addStandIn(QStringLiteral("Shape1"), form->PreviewSurface);
    return targets;
}

template <typename Dialog> void applyBuiltInTexts(Dialog* form, const common::LanguageBlock& block) {
    // The temporary targets live until the end of this statement, which covers the whole call.
    common::applyBuiltInTexts(block, *targetsOf(form));
}

template <typename Dialog> int loadBlock(Dialog* form, const common::LanguageBlock& block, const QString& fileName) {
    // A null form gives -1, the same result as a file too short for the block.
    if (form == nullptr)
        return -1;
    const auto targets = targetsOf(form);
    return common::loadLanguageBlock(block, targets.get(), {}, fileName);
}

} // namespace

int UpDownField::position() const {
    return upDown->position();
}

void UpDownField::setPosition(int value) {
    upDown->showPosition(value);
}

void UpDownField::setEnabled(bool on) {
    // The caption, edit and up-down are switched together, so a disabled field also greys out its
    // label.
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(edit), static_cast<QWidget*>(upDown)})
        w->setEnabled(on);
}

void BoundsFields::setBounds(const QRect& r) {
    // Example: QRect(10, 20, 300, 200) gives Top 20, Left 10, Height 200 and Width 300, and
    // bounds() rebuilds the same rectangle from these positions.
    Top.setPosition(r.top());
    Left.setPosition(r.left());
    Height.setPosition(r.height());
    Width.setPosition(r.width());
}

QRect BoundsFields::bounds() const {
    return QRect(Left.position(), Top.position(), Width.position(), Height.position());
}

TObjectDialog::TObjectDialog(const char* name, const char* caption, QWidget* parent)
    : TEditorDialog(name, caption, parent) {
    setSizeGripEnabled(true);
}

UpDownField TObjectDialog::addField(QGridLayout* grid, int row, int column, const QString& prefix, int min, int max,
                                    int initial) {
    UpDownField f;
    // For the prefix "Top" this gives TopL, TopE and TopUD, the names the language blocks address.
    f.label = makeLabel(this, prefix + QLatin1Char('L'));
    f.edit = new QLineEdit(this);
    f.edit->setObjectName(prefix + QLatin1Char('E'));
    f.upDown = new common::TUpDown(min, max, this);
    f.upDown->setObjectName(prefix + QStringLiteral("UD"));
    // The up-down takes what is typed and the edit shows the position that
    // counts; the arrows step from it, as the class library's up-down reads
    // its edit before it steps.
    f.upDown->setThousands(true);
    f.upDown->associate(f.edit);
    common::setLabelBuddy(f.label, f.edit);
    // Each keystroke hands the edit's text to the up-down, so position() follows what was typed
    // without waiting for an arrow click.
    connect(f.edit, &QLineEdit::textChanged, f.upDown, &common::TUpDown::takeEditText);
    // This runs after associate, so the edit shows the initial value from the start.
    f.setPosition(initial);
    auto* box = new QHBoxLayout;
    box->setSpacing(0);
    box->addWidget(f.edit);
    box->addWidget(f.upDown);
    grid->addWidget(f.label, row, column);
    // The label takes column and the edit pair takes column + 1, so fields placed at columns 0 and
    // 2 fill a four-column grid.
    grid->addLayout(box, row, column + 1);
    return f;
}

void TObjectDialog::addBoundsFields(BoundsFields& f, QGridLayout* grid, int row) {
    f.Top = addField(grid, row, 0, QStringLiteral("Top"), 0, kMaxBound);
    f.Left = addField(grid, row, 2, QStringLiteral("Left"), 0, kMaxBound);
    f.Height = addField(grid, row + 1, 0, QStringLiteral("Height"), 0, kMaxBound);
    f.Width = addField(grid, row + 1, 2, QStringLiteral("Width"), 0, kMaxBound);
}

void TObjectDialog::addButtons(QGridLayout* grid, int row, const char* okName) {
    auto* ok = makeButton(this, okName);
    auto* cancel = makeButton(this, "Cancel");
    // Passing 1 and 2 to done makes exec return these codes, and the canvas tests for them.
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    auto* row_ = new QHBoxLayout;
    row_->addStretch();
    row_->addWidget(ok);
    row_->addWidget(cancel);
    // A column span of -1 stretches the button row to the grid's last column.
    grid->addLayout(row_, row, 0, 1, -1);
}

void TObjectDialog::createWith(QObject* sender, const std::function<int(const QString&)>& loader,
                               QComboBox* numbers) {
    // The layout fix-up runs only when the dialog itself is the sender, at creation. When the
    // language command runs the handler again, it reloads texts without adjusting the layout a
    // second time.
    if (sender == this)
        QeString::AdjustFormLayout(this);
    // Only the image dialog passes a list (PlaceCB); the other dialogs load their block directly.
    if (numbers != nullptr)
        loadLanguageBlockAroundNumbers(numbers, loader);
    else
        loadLanguageBlock(loader);
}

// --- Image ---------------------------------------------------------------

TImageEdit::TImageEdit(QWidget* parent) : TObjectDialog("ImageEdit", "Image edit", parent) {
    resize(432, 380);
    auto* grid = new QGridLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(64, 64);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The filter lets a click on the preview choose a picture, the same as the LoadImage button.
    Image1->installEventFilter(this);
    grid->addWidget(Image1, 0, 0, 1, 4);
    // Extra height goes to the preview row, so resizing the dialog enlarges the picture.
    grid->setRowStretch(0, 1);

    LoadImage = makeButton(this, "LoadImage");
    connect(LoadImage, &QPushButton::clicked, this, &TImageEdit::LoadImageClick);
    StretchCB = makeCheck(this, "StretchCB");
    TransparentCB = makeCheck(this, "TransparentCB");
    // Set from code or by the user, the boxes run their click handlers.
    connect(StretchCB, &QCheckBox::toggled, this, &TImageEdit::StretchCBClick);
    connect(TransparentCB, &QCheckBox::toggled, this, &TImageEdit::TransparentCBClick);
    grid->addWidget(LoadImage, 1, 0);
    grid->addWidget(StretchCB, 1, 1);
    grid->addWidget(TransparentCB, 1, 2);

    addBoundsFields(*this, grid, 2);
    // Reload takes its own range, 0 to 32767, and starts at 0.
    Reload = addField(grid, 4, 0, QStringLiteral("Reload"), 0, 32767);

    auto* contentL = makeLabel(this, QStringLiteral("ContentL"));
    ContentCB = makeList(this, "ContentCB");
    auto* positionL = makeLabel(this, QStringLiteral("PositionL"));
    PositionCB = makeList(this, "PositionCB");
    auto* numberL = makeLabel(this, QStringLiteral("NumberL"));
    PlaceCB = makeList(this, "PlaceCB");
    common::setLabelBuddy(contentL, ContentCB);
    common::setLabelBuddy(positionL, PositionCB);
    common::setLabelBuddy(numberL, PlaceCB);
    grid->addWidget(contentL, 5, 0);
    grid->addWidget(ContentCB, 5, 1);
    grid->addWidget(positionL, 5, 2);
    grid->addWidget(PositionCB, 5, 3);
    grid->addWidget(numberL, 6, 0);
    grid->addWidget(PlaceCB, 6, 1);
    addButtons(grid, 7, "Ok");
    // The box starts unchecked and no toggled signal fires, so this call disables Height and Width
    // at the start.
    StretchCBClick();

    // The built-in texts go on first; the language file's block then replaces whatever its lines
    // cover.
    applyBuiltInTexts(this, imageEditLanguageBlock());
    FormCreate(this);
}

void TImageEdit::setPreview(const QImage& picture) {
    m_preview = picture;
    showPreview();
}

void TImageEdit::showPreview() {
    // A null picture clears the label rather than scaling an empty image.
    if (m_preview.isNull()) {
        Image1->setPixmap(QPixmap());
        return;
    }
    // The picture fills the label and ignores its aspect ratio. expandedTo keeps the target at
    // least 1x1, so a label not yet laid out (0x0) still gets a valid size.
    Image1->setPixmap(QPixmap::fromImage(
        m_preview.scaled(Image1->size().expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void TImageEdit::resizeEvent(QResizeEvent* event) {
    TObjectDialog::resizeEvent(event);
    // Each resize rescales from m_preview, the unscaled picture, so repeated resizing loses no
    // detail.
    showPreview();
}

bool TImageEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        LoadImageClick();
        // Returning true consumes the release, so the label does not handle it any further.
        return true;
    }
    return TObjectDialog::eventFilter(watched, event);
}

void TImageEdit::LoadImageClick() {
    // A cancelled dialog leaves the preview and FileName as they were.
    if (!OpenImageDlg.Execute(this))
        return;
    const QString chosen = OpenImageDlg.FileName;
    const QImage picture = readPicture(chosen);
    if (picture.isNull()) {
        // FileName is emptied, but the old preview stays on screen.
        FileName.clear();
        ShowMessageBoxText(QStringLiteral("Could not read picture. Wrong format?"),
                           QStringLiteral("Error reading picture"), 0);
        return;
    }
    setPreview(picture);
    // FileName is set only after a successful read, and it is stored relative to WorkDir.
    FileName = writeDesignPath(chosen, WorkDir);
}

void TImageEdit::StretchCBClick() {
    const bool on = StretchCB->isChecked();
    // Height and Width can be edited only while Stretch is checked.
    Height.setEnabled(on);
    Width.setEnabled(on);
}

void TImageEdit::TransparentCBClick() {
    // The preview is drawn scaled into its box; its transparency is the
    // image's own business on the canvas.
    Image1->setAutoFillBackground(!TransparentCB->isChecked());
}

// --- Shape ---------------------------------------------------------------

TEditShape::TEditShape(QWidget* parent) : TObjectDialog("EditShape", "Edit shape", parent) {
    setToolTip(QStringLiteral("Settings of shape"));
    resize(370, 354);
    auto* grid = new QGridLayout(this);
    BrushColorB = makeButton(this, "BrushColorB");
    PenColorB = makeButton(this, "PenColorB");
    connect(BrushColorB, &QPushButton::clicked, this, &TEditShape::BrushColorBClick);
    connect(PenColorB, &QPushButton::clicked, this, &TEditShape::PenColorBClick);
    BrushStyleCB = makeList(this, "BrushStyleCB");
    PenModeCB = makeList(this, "PenModeCB");
    PenStyleCB = makeList(this, "PenStyleCB");
    ShapeCB = makeList(this, "ShapeCB");
    grid->addWidget(BrushColorB, 0, 0);
    grid->addWidget(PenColorB, 0, 1);
    grid->addWidget(BrushStyleCB, 1, 0);
    grid->addWidget(PenModeCB, 1, 1);
    grid->addWidget(PenStyleCB, 2, 0);
    grid->addWidget(ShapeCB, 2, 1);

    PreviewGB = new QGroupBox(this);
    PreviewGB->setObjectName(QStringLiteral("PreviewGB"));
    PreviewSurface = new display::TDisplaySurface(PreviewGB);
    PreviewSurface->setObjectName(QStringLiteral("PreviewSurface"));
    PreviewSurface->setMinimumSize(120, 90);
    auto* preview = new QVBoxLayout(PreviewGB);
    preview->addWidget(PreviewSurface);
    // Shape1 is drawn on PreviewSurface, its parent, and holds the working brush, pen and kind.
    Shape1 = new display::TShape(PreviewSurface, QStringLiteral("Shape1"));
    Shape1->setVisible(true);
    // The preview group spans rows 0 to 4 in columns 2 and 3, beside the lists and the pen width
    // field.
    grid->addWidget(PreviewGB, 0, 2, 5, 2);

    // The pen width runs from 0 to 100 and starts at 1. The bounds fields take rows 5 and 6, and
    // the buttons take row 7.
    PenWidth = addField(grid, 3, 0, QStringLiteral("PenWidth"), 0, 100, 1);
    addBoundsFields(*this, grid, 5);
    addButtons(grid, 7, "OK");

    // A choice in a list changes the preview; selecting from code does not.
    connect(BrushStyleCB, &QComboBox::activated, this, [this](int i) {
        display::TBrush b = Shape1->brush();
        b.style = display::TBrushStyle(i);
        Shape1->setBrush(b);
    });
    connect(PenModeCB, &QComboBox::activated, this, [this](int i) {
        display::TPen p = Shape1->pen();
        p.mode = display::TPenMode(i);
        Shape1->setPen(p);
    });
    connect(PenStyleCB, &QComboBox::activated, this, [this](int i) {
        display::TPen p = Shape1->pen();
        p.style = display::TPenStyle(i);
        Shape1->setPen(p);
    });
    connect(ShapeCB, &QComboBox::activated, this, [this](int i) { Shape1->setShape(display::TShapeType(i)); });
    // addField connected takeEditText to this signal first, and Qt calls slots in connection
    // order. The up-down has therefore already read the typed text when PenWidthEChange reads
    // position().
    connect(PenWidth.edit, &QLineEdit::textChanged, this, &TEditShape::PenWidthEChange);

    applyBuiltInTexts(this, editShapeLanguageBlock());
    FormCreate(this);
}

void TEditShape::showEvent(QShowEvent* event) {
    TObjectDialog::showEvent(event);
    // Only shows from code (show or exec) run FormShow; spontaneous shows from the window system
    // do not, such as a restore after minimising.
    if (!event->spontaneous())
        FormShow();
}

void TEditShape::FormShow() {
    // An index outside a list (pen styles 7 and 8) selects nothing.
    auto select = [](QComboBox* list, int index) { list->setCurrentIndex(index < list->count() ? index : -1); };
    select(BrushStyleCB, int(Shape1->brush().style));
    select(PenModeCB, int(Shape1->pen().mode));
    select(PenStyleCB, int(Shape1->pen().style));
    select(ShapeCB, int(Shape1->shape()));
    // The shape is resized to fill the whole surface, as large as the surface is when the dialog
    // is shown.
    Shape1->setBounds(0, 0, PreviewSurface->width(), PreviewSurface->height());
}

void TEditShape::BrushColorBClick() {
    // The colour dialog starts from the current brush colour; if it is cancelled, the brush is
    // left unchanged.
    ColorDialog1.Color = Shape1->brush().color;
    if (!ColorDialog1.Execute(this))
        return;
    display::TBrush b = Shape1->brush();
    b.color = ColorDialog1.Color;
    Shape1->setBrush(b);
}

void TEditShape::PenColorBClick() {
    // The same as the brush button, but it works on the pen's colour.
    ColorDialog1.Color = Shape1->pen().color;
    if (!ColorDialog1.Execute(this))
        return;
    display::TPen p = Shape1->pen();
    p.color = ColorDialog1.Color;
    Shape1->setPen(p);
}

void TEditShape::PenWidthEChange() {
    display::TPen p = Shape1->pen();
    p.width = PenWidth.upDown->position();
    Shape1->setPen(p);
}

// --- Video and web page -------------------------------------------------

TSourceDialog::TSourceDialog(const char* name, const char* caption, const char* switchName, QWidget* parent)
    : TObjectDialog(name, caption, parent) {
    resize(468, 155);
    auto* grid = new QGridLayout(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(std::numeric_limits<int>::max()); // a path or address is never cut short
    Search = makeButton(this, "Search");
    // Each subclass passes its own switch name (StretchCB or FullScreen), so its language block
    // finds the box by that name.
    m_switch = makeCheck(this, switchName);
    grid->addWidget(Edit1, 0, 0, 1, 3);
    grid->addWidget(Search, 0, 3);
    grid->addWidget(m_switch, 1, 0);
    addBoundsFields(*this, grid, 2);
    addButtons(grid, 4, "Ok");
}

void TSourceDialog::searchWith(common::TFileDialog& dialog) {
    // Unlike the image dialog, the video and web-page dialogs keep the chosen file's full absolute
    // path.
    if (dialog.Execute(this))
        Edit1->setText(QFileInfo(dialog.FileName).absoluteFilePath());
}

TEditVideo::TEditVideo(QWidget* parent)
    : TSourceDialog("EditVideo", "Edit video", "StretchCB", parent) {
    StretchCB = m_switch;
    connect(Search, &QPushButton::clicked, this, &TEditVideo::SearchClick);
    connect(StretchCB, &QCheckBox::toggled, this, &TEditVideo::StretchCBClick);
    // The box starts unchecked, so checking it emits toggled, and StretchCBClick disables Top and
    // Left straight away.
    StretchCB->setChecked(true);
    applyBuiltInTexts(this, editVideoLanguageBlock());
    FormCreate(this);
}

void TEditVideo::SearchClick() {
    searchWith(OpenVideo);
}

void TEditVideo::StretchCBClick() {
    const bool free = !StretchCB->isChecked();
    Top.setEnabled(free);
    Left.setEnabled(free);
}

TEditWebsite::TEditWebsite(QWidget* parent)
    : TSourceDialog("EditWebsite", "Edit Website", "FullScreen", parent) {
    FullScreen = m_switch;
    connect(Search, &QPushButton::clicked, this, &TEditWebsite::SearchClick);
    connect(FullScreen, &QCheckBox::toggled, this, &TEditWebsite::FullScreenClick);
    // As with the video dialog, this toggles the box and runs FullScreenClick, which disables all
    // four bounds fields at the start.
    FullScreen->setChecked(true);
    applyBuiltInTexts(this, editWebsiteLanguageBlock());
    FormCreate(this);
}

void TEditWebsite::SearchClick() {
    searchWith(OpenWebsiteDlg);
}

void TEditWebsite::FullScreenClick() {
    const bool free = !FullScreen->isChecked();
    for (UpDownField* f : {&Top, &Left, &Height, &Width})
        f->setEnabled(free);
}

// --- Creation handlers and language loaders -------------------------------

void TImageEdit::FormCreate(QObject* sender) {
    // PlaceCB goes to createWith as the number list that the block is loaded around.
    createWith(
        sender, [this](const QString& path) { return LoadLanguageImageEdit(this, nullptr, path); }, PlaceCB);
}

void TEditWebsite::FormCreate(QObject* sender) {
    createWith(sender, [this](const QString& path) { return LoadLanguageEditWebsite(this, nullptr, path); });
}

void TEditShape::FormCreate(QObject* sender) {
    createWith(sender, [this](const QString& path) { return LoadLanguageEditShape(this, nullptr, path); });
}

void TEditVideo::FormCreate(QObject* sender) {
    createWith(sender, [this](const QString& path) { return LoadLanguageEditVideo(this, nullptr, path); });
}

// The messages argument is ignored; the result comes only from loadBlock.
int LoadLanguageImageEdit(TImageEdit* form, QString* /*messages*/, const QString& fileName) {
    return loadBlock(form, imageEditLanguageBlock(), fileName);
}

int LoadLanguageEditWebsite(TEditWebsite* form, QString* /*messages*/, const QString& fileName) {
    return loadBlock(form, editWebsiteLanguageBlock(), fileName);
}

int LoadLanguageEditShape(TEditShape* form, QString* /*messages*/, const QString& fileName) {
    return loadBlock(form, editShapeLanguageBlock(), fileName);
}

int LoadLanguageEditVideo(TEditVideo* form, QString* /*messages*/, const QString& fileName) {
    return loadBlock(form, editVideoLanguageBlock(), fileName);
}

std::unique_ptr<common::LanguageTargets> imageEditLanguageTargets(TImageEdit* form) {
    // The WidgetTargets pointer is returned as its LanguageTargets base, with the same widgets,
    // file dialog or preview shape that targetsOf gives the loader.
    return targetsOf(form);
}

std::unique_ptr<common::LanguageTargets> editWebsiteLanguageTargets(TEditWebsite* form) {
    return targetsOf(form);
}

std::unique_ptr<common::LanguageTargets> editShapeLanguageTargets(TEditShape* form) {
    return targetsOf(form);
}

std::unique_ptr<common::LanguageTargets> editVideoLanguageTargets(TEditVideo* form) {
    return targetsOf(form);
}

} // namespace vistrel::designer
