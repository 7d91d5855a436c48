#include "display/picture_budget.h"
#include "display/simage.h"
#include "render_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace vistrel::display::test {
namespace {

// A 4 x 2 picture: top row red, green, blue, white; bottom row black,
// red, red, green. Bottom-left is black.
QImage samplePicture() {
    QImage img(4, 2, QImage::Format_RGB32);
    const QRgb c[2][4] = {{Red, Green, Blue, White}, {Black, Red, Red, Green}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            img.setPixel(x, y, c[y][x]);
    return img;
}

class ImageRender : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        surface->setColor(0x808080); // grey
        dir = vistrel::test::testRoot() + "/pictures";
        QDir().mkpath(dir);
    }
    QString save(const QImage& img, const QString& name) {
        const QString path = dir + "/" + name;
        EXPECT_TRUE(img.save(path)) << path.toStdString();
        return path;
    }
    TSImage* makeImage(const QString& path) {
        auto* i = new TSImage(surface.get(), "Image0");
        i->setBounds(10, 10, 105, 105);
        i->loadFromFile(path);
        return i;
    }
    QString dir;
    static constexpr QRgb Grey = 0xFF808080u;
};

TEST_F(ImageRender, Defaults) {
    TSImage i(surface.get(), "Image1");
    EXPECT_EQ(i.width(), 105);
    EXPECT_EQ(i.height(), 105);
    EXPECT_FALSE(i.ReloadTimer->enabled());
    EXPECT_EQ(i.ReloadTimer->interval(), 1000);
    EXPECT_EQ(i.GetReloadTime(), 0);
    EXPECT_TRUE(i.FileName.isEmpty());
    EXPECT_TRUE(i.picture().isNull());
}

TEST_F(ImageRender, NotStretchedDrawsAtTopLeftUnscaled) {
    for (const QString& name : {QStringLiteral("p.png"), QStringLiteral("p.bmp")}) {
        auto* i = makeImage(save(samplePicture(), name));
        const QImage img = picture();
        EXPECT_EQ(px(img, 10, 10), Red);
        EXPECT_EQ(px(img, 13, 10), White);
        EXPECT_EQ(px(img, 10, 11), Black);
        EXPECT_EQ(px(img, 13, 11), Green);
        EXPECT_EQ(extentOfOther(img, Grey), QRect(10, 10, 4, 2)) << name.toStdString();
        delete i;
    }
}

TEST_F(ImageRender, StretchedFillsTheBounds) {
    auto* i = makeImage(save(samplePicture(), "p.png"));
    i->setBounds(10, 10, 40, 20);
    i->setStretch(true);
    const QImage img = picture();
    EXPECT_EQ(extentOfOther(img, Grey), QRect(10, 10, 40, 20));
    EXPECT_EQ(countColor(img, QRect(10, 10, 10, 10), Red), 100);
    EXPECT_EQ(countColor(img, QRect(40, 10, 10, 10), White), 100);
    EXPECT_EQ(countColor(img, QRect(40, 20, 10, 10), Green), 100);
}

TEST_F(ImageRender, HugeStretchedImageIsDrawnClipped) {
    auto* i = makeImage(save(samplePicture(), "p.png"));
    i->setStretch(true);
    i->setBounds(-100, -100, MaxControlSize, MaxControlSize);
    const QImage img = picture();
    // The whole surface lies in the picture's top left (red) pixel.
    EXPECT_EQ(countColor(img, img.rect(), Red), 200 * 120);
}

TEST_F(ImageRender, AutoSizeTakesThePictureSize) {
    auto* i = new TSImage(surface.get(), "Image0");
    i->setAutoSize(true);
    i->loadFromFile(save(samplePicture(), "p.png"));
    EXPECT_EQ(i->width(), 4);
    EXPECT_EQ(i->height(), 2);
    i->setAutoSize(false);
    i->setWidth(50);
    i->setAutoSize(true);
    EXPECT_EQ(i->width(), 4);
}

TEST_F(ImageRender, TransparentKeysOutTheBottomLeftColour) {
    auto* i = makeImage(save(samplePicture(), "p.bmp"));
    i->setTransparent(true);
    QImage img = picture();
    EXPECT_EQ(px(img, 10, 11), Grey); // was black, the key colour
    EXPECT_EQ(px(img, 10, 10), Red);
    EXPECT_EQ(px(img, 13, 11), Green);
    i->setStretch(true);
    i->setBounds(10, 10, 40, 20);
    img = picture();
    EXPECT_EQ(countColor(img, QRect(10, 20, 10, 10), Grey), 100);
    i->setTransparent(false);
    img = picture();
    EXPECT_EQ(countColor(img, QRect(10, 20, 10, 10), Black), 100);
}

TEST_F(ImageRender, TransparentLeavesJpegAndOpaquePngPicturesOpaque) {
    // Only bitmaps take the bottom-left colour as see-through; JPEG and PNG
    // pictures show their own transparency, which these have none of.
    QImage big(16, 8, QImage::Format_RGB32);
    big.fill(Qt::black);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            big.setPixel(x, y, Red);
    for (const QString& name : {QStringLiteral("o.jpg"), QStringLiteral("o.png")}) {
        auto* i = makeImage(save(big, name));
        i->setTransparent(true);
        const QImage img = picture();
        EXPECT_EQ(countColor(img, QRect(10, 10, 8, 8), Grey), 0) << name.toStdString();
        delete i;
    }
}

TEST_F(ImageRender, AlphaPicturesKeepTheirAlpha) {
    QImage a(2, 1, QImage::Format_ARGB32);
    a.setPixel(0, 0, qRgba(0, 0, 0, 0));
    a.setPixel(1, 0, qRgba(0, 0, 255, 255));
    auto* i = makeImage(save(a, "a.png"));
    for (bool transparent : {false, true}) {
        i->setTransparent(transparent);
        const QImage img = picture();
        EXPECT_EQ(px(img, 10, 10), Grey);
        EXPECT_EQ(px(img, 11, 10), Blue);
    }
}

TEST_F(ImageRender, ReadsBmpIcoJpegPngGif) {
    for (const QString& name : {QStringLiteral("p.bmp"), QStringLiteral("p.ico"), QStringLiteral("p.jpg"),
                                QStringLiteral("p.png"), QStringLiteral("misnamed.bmp")}) {
        QImage big = samplePicture().scaled(16, 8); // JPEG needs blocks of one colour
        const QString path = dir + "/" + name;
        ASSERT_TRUE(big.save(path, name.startsWith("misnamed") ? "PNG" : nullptr)) << name.toStdString();
        TSImage i(surface.get(), "Image1");
        EXPECT_NO_THROW(i.loadFromFile(path)) << name.toStdString();
        EXPECT_EQ(i.picture().size(), QSize(16, 8)) << name.toStdString();
    }
    // A 1 x 1 GIF with one red pixel (Qt writes no GIF).
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                         35);
    QFile f(dir + "/p.gif");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gif);
    f.close();
    TSImage i(surface.get(), "Image2");
    i.setBounds(0, 0, 1, 1);
    ASSERT_NO_THROW(i.loadFromFile(dir + "/p.gif"));
    EXPECT_EQ(px(picture(), 0, 0), Red);
}

TEST_F(ImageRender, LoadErrorsKeepThePicture) {
    auto* i = makeImage(save(samplePicture(), "p.png"));
    QFile bad(dir + "/bad.png");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    const QString xpm = save(samplePicture(), "p.xpm");
    for (const QString& path : {dir + "/missing.png", dir + "/bad.png", xpm}) {
        try {
            i->loadFromFile(path);
            ADD_FAILURE() << "loaded " << path.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_STRNE(e.what(), "") << path.toStdString();
        }
        EXPECT_EQ(i->picture().size(), QSize(4, 2));
    }
}

TEST_F(ImageRender, ReloadTime) {
    TSImage i(surface.get(), "Image1");
    EXPECT_EQ(i.SetReloadTime(2000), 2000);
    EXPECT_TRUE(i.ReloadTimer->enabled());
    EXPECT_EQ(i.GetReloadTime(), 2000);
    i.SetReloadTime(-5);
    EXPECT_FALSE(i.ReloadTimer->enabled());
    EXPECT_EQ(i.GetReloadTime(), 0);
    EXPECT_EQ(i.ReloadTimer->interval(), 2000);
    i.SetReloadTime(0);
    EXPECT_EQ(i.GetReloadTime(), 0);
}

TEST_F(ImageRender, ReloadTickLoadsTheRewrittenFileAndIgnoresErrors) {
    // A Unicode path name is kept as it is.
    const QString path = save(samplePicture(), QString::fromUtf8("Bild äöü 日本.png"));
    auto* i = makeImage(path);
    i->FileName = path;
    QImage blue(3, 3, QImage::Format_RGB32);
    blue.fill(Blue);
    ASSERT_TRUE(blue.save(path));
    i->ReloadTimerTimer(i->ReloadTimer);
    EXPECT_EQ(i->picture().size(), QSize(3, 3));

    // A broken file is ignored; a missing one does nothing.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garbage");
    f.close();
    EXPECT_NO_THROW(i->ReloadTimerTimer(i->ReloadTimer));
    EXPECT_EQ(i->picture().size(), QSize(3, 3));
    i->FileName = dir + "/missing.png";
    EXPECT_NO_THROW(i->ReloadTimerTimer(i->ReloadTimer));
    EXPECT_EQ(i->picture().size(), QSize(3, 3));
}

TEST_F(ImageRender, ReloadTimerReloadsWhileRunning) {
    const QString path = save(samplePicture(), "r.png");
    auto* i = makeImage(path);
    i->FileName = path;
    i->SetReloadTime(20);
    QImage blue(3, 3, QImage::Format_RGB32);
    blue.fill(Blue);
    ASSERT_TRUE(blue.save(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return i->picture().size() == QSize(3, 3); }, vistrel::test::HangMs));
    const QImage img = picture();
    EXPECT_EQ(extentOfOther(img, Grey), QRect(10, 10, 3, 3));
}

// The reload tick reads the picture again only when its file changed (size,
// times or the file itself): a picture that stays as it is costs no decoding.
TEST_F(ImageRender, ReloadTickReadsOnlyAChangedFile) {
    QImage red(40, 20, QImage::Format_RGB32), blue(40, 20, QImage::Format_RGB32);
    red.fill(Red);
    blue.fill(Blue);
    const QString path = save(red, "tick.png");
    // A file written a moment ago may be rewritten within the same step of
    // the file times: it is read at each tick until its times have settled.
    auto* i = makeImage(path);
    i->FileName = path;
    ASSERT_TRUE(blue.save(path)); // same size, perhaps the same time
    i->ReloadTimerTimer(i->ReloadTimer);
    EXPECT_EQ(i->picture().pixel(0, 0) | 0xFF000000u, Blue);

    // Settled: ticks keep the picture (not even decoded again).
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    i->ReloadTimerTimer(i->ReloadTimer); // loads with the settled times
    const qint64 key = i->picture().cacheKey();
    for (int n = 0; n < 5; ++n)
        i->ReloadTimerTimer(i->ReloadTimer);
    EXPECT_EQ(i->picture().cacheKey(), key);
    // Rewritten with the same size: read again.
    ASSERT_TRUE(red.save(path));
    i->ReloadTimerTimer(i->ReloadTimer);
    EXPECT_NE(i->picture().cacheKey(), key);
    EXPECT_EQ(i->picture().pixel(0, 0) | 0xFF000000u, Red);
    // Replaced by another file (renamed over it): read again.
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    i->ReloadTimerTimer(i->ReloadTimer);
    const QString other = save(blue, "other.png");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    i->ReloadTimerTimer(i->ReloadTimer);
    EXPECT_EQ(i->picture().pixel(0, 0) | 0xFF000000u, Blue);
}

// The images of a display share a memory budget: a picture that would take
// them past it fails to load and the image keeps what it shows; a bitmap
// counts its see-through copy too; freed memory can be used again.
TEST_F(ImageRender, PicturesStayWithinTheirMemoryBudget) {
    QImage red(100, 100, QImage::Format_RGB32);
    red.fill(Red);
    const QString png = save(red, "b.png"); // 40,000 bytes
    const QString bmp = save(red, "b.bmp"); // 80,000 bytes with its see-through copy
    const QString small = save(red.scaled(10, 10), "s.png");
    auto budget = std::make_shared<PictureBudget>(100000);
    std::vector<std::unique_ptr<TSImage>> images;
    for (int n = 0; n < 3; ++n) {
        images.push_back(std::make_unique<TSImage>(surface.get(), QStringLiteral("Image%1").arg(n)));
        images.back()->setPictureBudget(budget);
    }
    ASSERT_NO_THROW(images[0]->loadFromFile(png));
    ASSERT_NO_THROW(images[1]->loadFromFile(png));
    EXPECT_EQ(budget->used(), 80000);
    EXPECT_THROW(images[2]->loadFromFile(png), std::runtime_error);
    EXPECT_TRUE(images[2]->picture().isNull());
    EXPECT_THROW(images[1]->loadFromFile(bmp), std::runtime_error); // 40,000 + 80,000
    EXPECT_EQ(images[1]->picture().size(), QSize(100, 100));
    EXPECT_NO_THROW(images[1]->loadFromFile(png)); // its own share is free to replace
    EXPECT_EQ(budget->used(), 80000);
    ASSERT_NO_THROW(images[1]->loadFromFile(small));
    EXPECT_EQ(budget->used(), 40400);
    EXPECT_NO_THROW(images[2]->loadFromFile(png));
    EXPECT_EQ(budget->used(), 80400);
    images[0].reset();
    images[2].reset();
    EXPECT_EQ(budget->used(), 400);
    EXPECT_NO_THROW(images[1]->loadFromFile(bmp));
    EXPECT_EQ(budget->used(), 80000);
}

} // namespace
} // namespace vistrel::display::test

namespace vistrel::display::test {
namespace {

// An image that takes over another's picture shows the same pixels, sizes
// itself to it when asked, and counts it against the display's budget.
TEST_F(ImageRender, CopyPictureFromAnotherImage) {
    auto budget = std::make_shared<PictureBudget>(4 * 2 * 4 + 4 * 2 * 4 / 2);
    TSImage* from = makeImage(save(samplePicture(), "copy.png"));
    from->setPictureBudget(budget);
    from->loadFromFile(dir + "/copy.png");
    auto* to = new TSImage(surface.get(), "Image1");
    to->setAutoSize(true);
    to->copyPictureFrom(*from);
    EXPECT_EQ(to->picture(), from->picture());
    EXPECT_EQ(to->width(), 4);
    EXPECT_EQ(to->height(), 2);

    auto* over = new TSImage(surface.get(), "Image2");
    over->setPictureBudget(budget);
    EXPECT_THROW(over->copyPictureFrom(*from), std::runtime_error);
    EXPECT_TRUE(over->picture().isNull());
    from->copyPictureFrom(*from); // itself: nothing changes
    EXPECT_EQ(from->picture(), to->picture());
}

} // namespace
} // namespace vistrel::display::test
