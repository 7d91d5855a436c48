#include "designer/object_dialogs.h"

#include "common/show_message_box_text.h"
#include "common/up_down.h"
#include "designer/core/design_paths.h"
#include "designer/core/object_dialog_lists.h"
#include "display/display_surface.h"
#include "display/shape.h"
#include "platform/regular_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <limits>

namespace vistrel::designer {

namespace {

QComboBox* makeList(QWidget* parent, const char* name, const QString& hint, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setToolTip(hint);
    list->setMaxVisibleItems(20);
    list->addItems(items);
    return list;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

// "1" to "999": the number list of the bindings.
QStringList numberItems() {
    QStringList items;
    items.reserve(999);
    for (int n = 1; n <= 999; ++n)
        items << QString::number(n);
    return items;
}

// A picture read by its file name's extension; null when it cannot be read
// (also a declared size beyond the reader's allocation limit).
QImage readPicture(const QString& path) {
    static const QStringList pictureSuffixes = {"bmp", "ico", "jpg", "jpeg", "png", "gif"};
    if (!pictureSuffixes.contains(QFileInfo(path).suffix().toLower()))
        return QImage();
    try {
        const std::unique_ptr<QFile> file = platform::openRegularFile(path, platform::FileKind::Picture);
        QImageReader reader(file.get(), QFileInfo(path).suffix().toLower().toLatin1());
        reader.setDecideFormatFromContent(false);
        return reader.read();
    } catch (const std::exception&) {
        return QImage();
    }
}

const QString kTop = QStringLiteral("Pixels from top");
const QString kLeft = QStringLiteral("Pixels from left");
const QString kHeight = QStringLiteral("Height in pixels");
const QString kWidth = QStringLiteral("Width in pixels");
constexpr int kMaxBound = 10000;

} // namespace

int UpDownField::position() const {
    return upDownPosition(edit->text(), upDown->min(), upDown->max());
}

void UpDownField::setPosition(int value) {
    upDown->setPosition(value);
    edit->setText(QLocale().toString(upDown->position()));
}

void UpDownField::setEnabled(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(edit), static_cast<QWidget*>(upDown)})
        w->setEnabled(on);
}

void BoundsFields::setBounds(const QRect& r) {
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

void TObjectDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        done(2);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(1);
        return;
    default:
        TEditorDialog::keyPressEvent(event);
    }
}

UpDownField TObjectDialog::addField(QGridLayout* grid, int row, int column, const QString& prefix,
                                    const QString& caption, const QString& hint, int min, int max, int initial) {
    UpDownField f;
    f.label = new QLabel(caption, this);
    f.label->setObjectName(prefix + QLatin1Char('L'));
    f.edit = new QLineEdit(this);
    f.edit->setObjectName(prefix + QLatin1Char('E'));
    f.edit->setToolTip(hint);
    f.upDown = new common::TUpDown(min, max, this);
    f.upDown->setObjectName(prefix + QStringLiteral("UD"));
    f.upDown->setToolTip(hint);
    // The arrows step from what the edit shows, as the class library's
    // up-down reads its edit before it steps.
    QLineEdit* edit = f.edit;
    common::TUpDown* upDown = f.upDown;
    connect(edit, &QLineEdit::textChanged, upDown,
            [edit, upDown] { upDown->setPosition(upDownPosition(edit->text(), upDown->min(), upDown->max())); });
    f.upDown->associate(f.edit);
    f.setPosition(initial);
    auto* box = new QHBoxLayout;
    box->setSpacing(0);
    box->addWidget(f.edit);
    box->addWidget(f.upDown);
    grid->addWidget(f.label, row, column);
    grid->addLayout(box, row, column + 1);
    return f;
}

void TObjectDialog::addBoundsFields(BoundsFields& f, QGridLayout* grid, int row) {
    f.Top = addField(grid, row, 0, QStringLiteral("Top"), QStringLiteral("Top:"), kTop, 0, kMaxBound);
    f.Left = addField(grid, row, 2, QStringLiteral("Left"), QStringLiteral("Left:"), kLeft, 0, kMaxBound);
    f.Height = addField(grid, row + 1, 0, QStringLiteral("Height"), QStringLiteral("Height:"), kHeight, 0, kMaxBound);
    f.Width = addField(grid, row + 1, 2, QStringLiteral("Width"), QStringLiteral("Width:"), kWidth, 0, kMaxBound);
}

void TObjectDialog::addButtons(QGridLayout* grid, int row, const char* okName, const char* okCaption) {
    auto* ok = makeButton(this, okName, QString::fromLatin1(okCaption));
    auto* cancel = makeButton(this, "Cancel", QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    auto* row_ = new QHBoxLayout;
    row_->addStretch();
    row_->addWidget(ok);
    row_->addWidget(cancel);
    grid->addLayout(row_, row, 0, 1, -1);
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
    Image1->installEventFilter(this);
    grid->addWidget(Image1, 0, 0, 1, 4);
    grid->setRowStretch(0, 1);

    LoadImage = makeButton(this, "LoadImage", QStringLiteral("Load image"));
    connect(LoadImage, &QPushButton::clicked, this, &TImageEdit::LoadImageClick);
    StretchCB = makeCheck(this, "StretchCB", QStringLiteral("Stretch"), QStringLiteral("Image scalable?"));
    TransparentCB = makeCheck(this, "TransparentCB", QStringLiteral("Transparent"),
                              QStringLiteral("Should the image be transparent?"));
    // Set from code or by the user, the boxes run their click handlers.
    connect(StretchCB, &QCheckBox::toggled, this, &TImageEdit::StretchCBClick);
    connect(TransparentCB, &QCheckBox::toggled, this, &TImageEdit::TransparentCBClick);
    grid->addWidget(LoadImage, 1, 0);
    grid->addWidget(StretchCB, 1, 1);
    grid->addWidget(TransparentCB, 1, 2);

    addBoundsFields(*this, grid, 2);
    Width.edit->setToolTip(QStringLiteral("Width in Pixels"));
    Reload = addField(grid, 4, 0, QStringLiteral("Reload"), QStringLiteral("Reload time: [ms]"),
                      QStringLiteral("Reload time in milliseconds, 0 for no reload"), 0, 32767);

    auto* contentL = new QLabel(QStringLiteral("Content:"), this);
    contentL->setObjectName(QStringLiteral("ContentL"));
    ContentCB = makeList(this, "ContentCB", QStringLiteral("Choose Content of this Image"), imageContentItems());
    auto* positionL = new QLabel(QStringLiteral("Position:"), this);
    positionL->setObjectName(QStringLiteral("PositionL"));
    PositionCB = makeList(this, "PositionCB", QStringLiteral("Type of Content"), imagePositionItems());
    auto* numberL = new QLabel(QStringLiteral("Number:"), this);
    numberL->setObjectName(QStringLiteral("NumberL"));
    PlaceCB =
        makeList(this, "PlaceCB", QStringLiteral("Enter Number according to Content and Position"), numberItems());
    grid->addWidget(contentL, 5, 0);
    grid->addWidget(ContentCB, 5, 1);
    grid->addWidget(positionL, 5, 2);
    grid->addWidget(PositionCB, 5, 3);
    grid->addWidget(numberL, 6, 0);
    grid->addWidget(PlaceCB, 6, 1);
    addButtons(grid, 7, "Ok", "Ok");
    StretchCBClick();

    OpenImageDlg.Filter = QStringLiteral(
        "All pictures|*.bmp; *.ico; *.jpg; *.jpeg; *.png; *.gif|Bitmaps|*.bmp|Icons|*.ico|JPEG pictures|*.jpg; "
        "*.jpeg|PNG pictures|*.png|GIF pictures|*.gif");
}

void TImageEdit::setPreview(const QImage& picture) {
    m_preview = picture;
    showPreview();
}

void TImageEdit::showPreview() {
    if (m_preview.isNull()) {
        Image1->setPixmap(QPixmap());
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(
        m_preview.scaled(Image1->size().expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void TImageEdit::resizeEvent(QResizeEvent* event) {
    TObjectDialog::resizeEvent(event);
    showPreview();
}

bool TImageEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        LoadImageClick();
        return true;
    }
    return TObjectDialog::eventFilter(watched, event);
}

void TImageEdit::LoadImageClick() {
    if (!OpenImageDlg.Execute(this))
        return;
    const QString chosen = OpenImageDlg.FileName;
    const QImage picture = readPicture(chosen);
    if (picture.isNull()) {
        FileName.clear();
        ShowMessageBoxText(QStringLiteral("Could not read picture. Wrong format?"),
                           QStringLiteral("Error reading picture"), 0);
        return;
    }
    setPreview(picture);
    FileName = writeDesignPath(chosen, WorkDir);
}

void TImageEdit::StretchCBClick() {
    const bool on = StretchCB->isChecked();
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
    BrushColorB = makeButton(this, "BrushColorB", QStringLiteral("Color"), QStringLiteral("Set color of shape"));
    PenColorB = makeButton(this, "PenColorB", QStringLiteral("Frame color"), QStringLiteral("Set frame color"));
    connect(BrushColorB, &QPushButton::clicked, this, &TEditShape::BrushColorBClick);
    connect(PenColorB, &QPushButton::clicked, this, &TEditShape::PenColorBClick);
    BrushStyleCB = makeList(this, "BrushStyleCB", QStringLiteral("Choose a Brush style"), brushStyleItems());
    PenModeCB = makeList(this, "PenModeCB", QStringLiteral("Choose a frame mode"), penModeItems());
    PenStyleCB = makeList(this, "PenStyleCB", QStringLiteral("Choose a pen style"), penStyleItems());
    ShapeCB = makeList(this, "ShapeCB", QStringLiteral("Choose a shape"), shapeTypeItems());
    grid->addWidget(BrushColorB, 0, 0);
    grid->addWidget(PenColorB, 0, 1);
    grid->addWidget(BrushStyleCB, 1, 0);
    grid->addWidget(PenModeCB, 1, 1);
    grid->addWidget(PenStyleCB, 2, 0);
    grid->addWidget(ShapeCB, 2, 1);

    auto* previewL = new QLabel(QStringLiteral("Preview:"), this);
    previewL->setObjectName(QStringLiteral("PreviewL"));
    PreviewGB = new display::TDisplaySurface(this);
    PreviewGB->setObjectName(QStringLiteral("PreviewGB"));
    PreviewGB->setToolTip(QStringLiteral("Preview of shape"));
    PreviewGB->setMinimumSize(120, 90);
    Shape1 = new display::TShape(PreviewGB, QStringLiteral("Shape1"));
    Shape1->setVisible(true);
    grid->addWidget(previewL, 0, 2);
    grid->addWidget(PreviewGB, 1, 2, 4, 2);

    PenWidth = addField(grid, 3, 0, QStringLiteral("PenWidth"), QStringLiteral("Pen width:"),
                        QStringLiteral("Width of Pen"), 0, 100, 1);
    addBoundsFields(*this, grid, 5);
    addButtons(grid, 7, "OK", "OK");
    findChild<QPushButton*>(QStringLiteral("OK"))->setToolTip(QStringLiteral("Apply settings"));
    findChild<QPushButton*>(QStringLiteral("Cancel"))->setToolTip(QStringLiteral("abort edit shape"));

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
    connect(PenWidth.edit, &QLineEdit::textChanged, this, &TEditShape::PenWidthEChange);
}

void TEditShape::showEvent(QShowEvent* event) {
    TObjectDialog::showEvent(event);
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
    Shape1->setBounds(0, 0, PreviewGB->width(), PreviewGB->height());
}

void TEditShape::BrushColorBClick() {
    ColorDialog1.Color = Shape1->brush().color;
    if (!ColorDialog1.Execute(this))
        return;
    display::TBrush b = Shape1->brush();
    b.color = ColorDialog1.Color;
    Shape1->setBrush(b);
}

void TEditShape::PenColorBClick() {
    ColorDialog1.Color = Shape1->pen().color;
    if (!ColorDialog1.Execute(this))
        return;
    display::TPen p = Shape1->pen();
    p.color = ColorDialog1.Color;
    Shape1->setPen(p);
}

void TEditShape::PenWidthEChange() {
    PenWidth.upDown->setPosition(PenWidth.position());
    display::TPen p = Shape1->pen();
    p.width = PenWidth.upDown->position();
    Shape1->setPen(p);
}

// --- Video and web page -------------------------------------------------

TSourceDialog::TSourceDialog(const char* name, const char* caption, const QString& searchHint, const char* switchName,
                             const QString& switchCaption, const QString& switchHint, QWidget* parent)
    : TObjectDialog(name, caption, parent) {
    resize(468, 155);
    auto* grid = new QGridLayout(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setToolTip(QStringLiteral("Enter a website address"));
    Edit1->setMaxLength(std::numeric_limits<int>::max()); // a path or address is never cut short
    Search = makeButton(this, "Search", QStringLiteral("Search"), searchHint);
    m_switch = makeCheck(this, switchName, switchCaption, switchHint);
    grid->addWidget(Edit1, 0, 0, 1, 3);
    grid->addWidget(Search, 0, 3);
    grid->addWidget(m_switch, 1, 0);
    addBoundsFields(*this, grid, 2);
    addButtons(grid, 4, "Ok", "Ok");
}

void TSourceDialog::searchWith(common::TFileDialog& dialog) {
    if (dialog.Execute(this))
        Edit1->setText(QFileInfo(dialog.FileName).absoluteFilePath());
}

TEditVideo::TEditVideo(QWidget* parent)
    : TSourceDialog("EditVideo", "Edit video", QStringLiteral("Search for local File"), "StretchCB",
                    QStringLiteral("Stretch"), QStringLiteral("Use Full screen mode"), parent) {
    StretchCB = m_switch;
    connect(Search, &QPushButton::clicked, this, &TEditVideo::SearchClick);
    connect(StretchCB, &QCheckBox::toggled, this, &TEditVideo::StretchCBClick);
    StretchCB->setChecked(true);
    OpenVideo.Filter = QStringLiteral("video files|*.avi; *.mov; *.mpg; *.mpeg;|all files|*.*");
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
    : TSourceDialog("EditWebsite", "Edit Website", QStringLiteral("Search for local file"), "FullScreen",
                    QStringLiteral("Full Screen"), QStringLiteral("Use Full Screen mode"), parent) {
    FullScreen = m_switch;
    Edit1->setText(QStringLiteral(VISTREL_HOMEPAGE));
    connect(Search, &QPushButton::clicked, this, &TEditWebsite::SearchClick);
    connect(FullScreen, &QCheckBox::toggled, this, &TEditWebsite::FullScreenClick);
    FullScreen->setChecked(true);
    OpenWebsiteDlg.Filter = QStringLiteral("HTML files|*.htm; *.html;|all files|*.*");
}

void TEditWebsite::SearchClick() {
    searchWith(OpenWebsiteDlg);
}

void TEditWebsite::FullScreenClick() {
    const bool free = !FullScreen->isChecked();
    for (UpDownField* f : {&Top, &Left, &Height, &Width})
        f->setEnabled(free);
}

void TImageEdit::FormCreate(QObject* /*sender*/) {}

void TEditShape::FormCreate(QObject* /*sender*/) {}

void TEditVideo::FormCreate(QObject* /*sender*/) {}

void TEditWebsite::FormCreate(QObject* /*sender*/) {}

} // namespace vistrel::designer
