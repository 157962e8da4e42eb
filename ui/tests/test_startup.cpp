// Start-up dressing and help: the asset search, the icon and splash choices, the first-show
// placement and fade-in, the manual warning and the About box.

#include "engine/palette.h"
#include "form/qt_text.h"
#include "ui/mainwindow.h"
#include "ui/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace ostrevo {
namespace {

// The three asset places relative to an application directory, in search order.
const QStringList PLACES{u"_internal/.assets/"_s, u".assets/"_s, u""_s};

// Writes a single-colour image of the given size to {dir}/{place}{name}.
void put_image(const QString& dir, const QString& place, const QString& name, QColor colour,
               QSize size, const char* format) {
    QDir(dir).mkpath(place.isEmpty() ? u"."_s : place);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(dir + u'/' + place + name, format));
}

// Runs `inspect` on the modal box that `open` brings up, then closes the box. Without a box the
// test fails instead of hanging.
void with_modal(const std::function<void()>& open,
                const std::function<void(QMessageBox*)>& inspect) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        seen = true;
        inspect(box);
        box->done(QMessageBox::Ok);
    });
    poll.start();
    open();
    QVERIFY2(seen, "no modal box was shown");
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void asset_search_order_data();
    void asset_search_order();
    void splash_image_from_first_place();
    void unreadable_splash_counts_as_missing();
    void icon_choice_data();
    void icon_choice();
    void no_assets_at_all_data();
    void no_assets_at_all();
    void placement_data();
    void placement();
    void first_show_places_and_fades_once();
    void manual_in_asset_folders_is_not_found();
    void manual_warning_names_the_application_directory();
    void about_text_pieces();
    void about_link_texts_drop_trailing_slashes_data();
    void about_link_texts_drop_trailing_slashes();
    void about_box();
    void maker_pages();
    void taskbar_identity();
};

void StartupTest::asset_search_order_data() {
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<int>("expected"); // index into PLACES, -1 for nothing

    QTest::newRow("in all three places: _internal/.assets") << QList<int>{0, 1, 2} << 0;
    QTest::newRow("_internal/.assets and app dir: _internal/.assets") << QList<int>{0, 2} << 0;
    QTest::newRow(".assets and app dir: .assets") << QList<int>{1, 2} << 1;
    QTest::newRow("app dir only") << QList<int>{2} << 2;
    QTest::newRow("_internal/.assets only") << QList<int>{0} << 0;
    QTest::newRow("nowhere: nothing") << QList<int>{} << -1;
}

void StartupTest::asset_search_order() {
    QFETCH(QList<int>, present);
    QFETCH(int, expected);
    QTemporaryDir app;
    QVERIFY(app.isValid());
    for (int place : present)
        put_image(app.path(), PLACES[place], u"splash.png"_s, Qt::red, {4, 4}, "png");

    const auto found = _resolve_asset(u"splash.png"_s, app.path());
    if (expected < 0) {
        QVERIFY(!found.has_value());
        return;
    }
    QVERIFY(found.has_value());
    QCOMPARE(*found,
             QDir::toNativeSeparators(app.path() + u'/' + PLACES[expected] + u"splash.png"_s));
}

void StartupTest::splash_image_from_first_place() {
    QTemporaryDir app;
    put_image(app.path(), PLACES[0], u"splash.png"_s, Qt::red, {30, 20}, "png");
    put_image(app.path(), PLACES[2], u"splash.png"_s, Qt::blue, {50, 40}, "png");

    const QImage splash = _make_splash_pixmap(app.path()).toImage();
    QCOMPARE(splash.size(), QSize(30, 20));
    QCOMPARE(splash.pixelColor(5, 5), QColor(Qt::red));
}

void StartupTest::unreadable_splash_counts_as_missing() {
    QTemporaryDir app;
    QFile broken(app.path() + u"/splash.png"_s);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    broken.close();

    QCOMPARE(_make_splash_pixmap(app.path()).size(), QSize(SPLASH_W, SPLASH_H));
}

void StartupTest::icon_choice_data() {
    QTest::addColumn<int>("first_place");  // where di_zuvov_icon.ico lies, -1 for nowhere
    QTest::addColumn<int>("second_place"); // where di_zuvov_icon_g.ico lies, -1 for nowhere
    QTest::addColumn<QColor>("expected");

    QTest::newRow("first choice only") << 1 << -1 << QColor(Qt::red);
    QTest::newRow("second choice only") << -1 << 1 << QColor(Qt::green);
    QTest::newRow("both: first choice wins") << 2 << 0 << QColor(Qt::red);
}

void StartupTest::icon_choice() {
    QFETCH(int, first_place);
    QFETCH(int, second_place);
    QFETCH(QColor, expected);
    QTemporaryDir app;
    if (first_place >= 0)
        put_image(app.path(), PLACES[first_place], u"di_zuvov_icon.ico"_s, Qt::red, {32, 32},
                  "ico");
    if (second_place >= 0)
        put_image(app.path(), PLACES[second_place], u"di_zuvov_icon_g.ico"_s, Qt::green, {32, 32},
                  "ico");

    const QIcon icon = _app_icon(app.path());
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(32, 32).toImage().pixelColor(16, 16), expected);
}

void StartupTest::no_assets_at_all_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("colour");

    const QString amber = to_qstring(C_AMBER);
    const QString fill = to_qstring(C_BG);
    QTest::newRow("top-left corner") << QPoint(0, 0) << amber;
    QTest::newRow("top-right corner") << QPoint(SPLASH_W - 1, 0) << amber;
    QTest::newRow("bottom-left corner") << QPoint(0, SPLASH_H - 1) << amber;
    QTest::newRow("bottom-right corner") << QPoint(SPLASH_W - 1, SPLASH_H - 1) << amber;
    QTest::newRow("top edge") << QPoint(SPLASH_W / 2, 0) << amber;
    QTest::newRow("left edge") << QPoint(0, SPLASH_H / 2) << amber;
    QTest::newRow("right edge") << QPoint(SPLASH_W - 1, SPLASH_H / 3) << amber;
    QTest::newRow("bottom edge") << QPoint(SPLASH_W / 3, SPLASH_H - 1) << amber;
    QTest::newRow("inside the top-left corner") << QPoint(1, 1) << fill;
    QTest::newRow("inside the bottom-right corner") << QPoint(SPLASH_W - 2, SPLASH_H - 2) << fill;
    QTest::newRow("upper area") << QPoint(SPLASH_W / 2, 40) << fill;
}

void StartupTest::no_assets_at_all() {
    QFETCH(QPoint, pixel);
    QFETCH(QString, colour);
    QTemporaryDir app;

    QVERIFY(_app_icon(app.path()).isNull());
    const QImage splash = _make_splash_pixmap(app.path()).toImage();
    QCOMPARE(splash.size(), QSize(948, 640));
    QCOMPARE(splash.pixelColor(pixel).name().toUpper(), colour);
}

void StartupTest::placement_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("frame_outer_height");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("minimum_height");
    QTest::addColumn<bool>("resized");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("frame_pos");

    QTest::newRow("fits: centred, 24 below the top")
        << QRect(0, 0, 1920, 1040) << 930 << QSize(1020, 900) << 700 << false << QSize(1020, 900)
        << QPoint(450, 24);
    QTest::newRow("available area offset by a panel")
        << QRect(100, 50, 1600, 1000) << 930 << QSize(1020, 900) << 700 << false << QSize(1020, 900)
        << QPoint(390, 74);
    QTest::newRow("screen left of the primary one")
        << QRect(-1920, 0, 1920, 1080) << 930 << QSize(1020, 900) << 700 << false
        << QSize(1020, 900) << QPoint(-1470, 24);
    QTest::newRow("exactly the maximum height: kept")
        << QRect(0, 0, 1366, 966) << 930 << QSize(1020, 900) << 700 << false << QSize(1020, 900)
        << QPoint(173, 24);
    QTest::newRow("too tall: less 36 and the frame")
        << QRect(0, 0, 1366, 728) << 930 << QSize(1020, 900) << 500 << true << QSize(1020, 662)
        << QPoint(173, 24);
    QTest::newRow("no frame yet: frame height counts as 0")
        << QRect(0, 0, 1366, 900) << 0 << QSize(1020, 900) << 500 << true << QSize(1020, 864)
        << QPoint(173, 24);
    QTest::newRow("minimum height taller than the screen")
        << QRect(0, 0, 1280, 600) << 930 << QSize(1020, 900) << 800 << true << QSize(1020, 800)
        << QPoint(130, 24);
    QTest::newRow("5 px wider than the area: -5 gives -3")
        << QRect(0, 0, 1015, 1040) << 930 << QSize(1020, 900) << 700 << false << QSize(1020, 900)
        << QPoint(-3, 24);
    QTest::newRow("odd spare width rounds down")
        << QRect(0, 0, 1025, 1040) << 930 << QSize(1020, 900) << 700 << false << QSize(1020, 900)
        << QPoint(2, 24);
}

void StartupTest::placement() {
    QFETCH(QRect, available);
    QFETCH(int, frame_outer_height);
    QFETCH(QSize, client);
    QFETCH(int, minimum_height);

    const FirstShowPlacement placement =
        _first_show_placement(available, frame_outer_height, client, minimum_height);
    QTEST(placement.resize, "resized");
    QTEST(placement.size, "size");
    QTEST(placement.frame_pos, "frame_pos");
}

void StartupTest::first_show_places_and_fades_once() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect available = window.screen()->availableGeometry();
    QCOMPARE(window.frameGeometry().top(), available.top() + 24);
    QVERIFY(window.height() >= window.minimumHeight());
    QVERIFY(window._positioned_once);
    QVERIFY(window._fade != nullptr);
    QCOMPARE(window._fade->parent(), &window);
    QCOMPARE(window._fade->targetObject(), &window);
    QCOMPARE(window._fade->propertyName(), QByteArray("windowOpacity"));
    QCOMPARE(window._fade->duration(), 220);
    QCOMPARE(window._fade->startValue().toDouble(), 0.0);
    QCOMPARE(window._fade->endValue().toDouble(), 1.0);
    QCOMPARE(window._fade->easingCurve().type(), QEasingCurve::Linear);

    // Hidden and shown again: neither moved, resized nor faded a second time.
    QPropertyAnimation* first_fade = window._fade;
    QTRY_COMPARE(first_fade->state(), QAbstractAnimation::Stopped);
    window.hide();
    window.move(available.left() + 5, available.top() + 77);
    const QPoint moved = window.pos();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), moved);
    QCOMPARE(window._fade, first_fade);
    QCOMPARE(window.windowOpacity(), 1.0);
}

void StartupTest::manual_in_asset_folders_is_not_found() {
    QTemporaryDir app;
    for (const QString& place : {PLACES[0], PLACES[1]}) {
        QDir(app.path()).mkpath(place);
        QFile manual(app.path() + u'/' + place + to_qstring(MainWindow::MANUAL_FILENAME));
        QVERIFY(manual.open(QIODevice::WriteOnly));
    }

    const QString path = _manual_path(app.path(), MainWindow::MANUAL_FILENAME);
    QCOMPARE(path, QDir::toNativeSeparators(app.path() + u"/kx_Ostrevo_User_Manual.pdf"_s));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(_manual_missing_text(path, MainWindow::MANUAL_FILENAME),
             u"The manual could not be found next to the application:\n\n"_s + path +
                 u"\n\nIt should be named 'kx_Ostrevo_User_Manual.pdf' and placed in the same "
                 "folder as the program."_s);
}

void StartupTest::manual_warning_names_the_application_directory() {
    // The suite's own directory holds no manual, so the handler warns.
    const QString app_dir = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
    const QString expected_path =
        QDir::toNativeSeparators(app_dir + u"/kx_Ostrevo_User_Manual.pdf"_s);
    if (QFileInfo::exists(expected_path))
        QSKIP("a manual lies beside the test executable");
    // A '%' in a path must come through as typed.
    const QString odd = _manual_missing_text(u"/tmp/100%1 sure"_s, MainWindow::MANUAL_FILENAME);
    QVERIFY2(odd.contains(u"\n\n/tmp/100%1 sure\n\n"_s), qPrintable(odd));

    MainWindow window;
    with_modal([&] { window._open_manual(); },
               [&](QMessageBox* box) {
                   QCOMPARE(box->windowTitle(), u"User Manual"_s);
                   QCOMPARE(box->icon(), QMessageBox::Warning);
                   QCOMPARE(box->parentWidget(), &window);
                   QCOMPARE(box->text(),
                            _manual_missing_text(expected_path, MainWindow::MANUAL_FILENAME));
               });
}

void StartupTest::about_text_pieces() {
    const QStringList pieces{
        u"<style>a { color:#5B9BD5; } a:visited { color:#5B9BD5; }</style>"_s,
        u"<b>ru_rerev_odide - Ostrevo</b>"_s,
        u"<br>Version 2.0.0"_s,
        u"<br><br>Precision calculator for photomicrography and macro-rail focus stacking: "
        "magnification, field of view, depth of field, diffraction, effective aperture and "
        "recommended stacking steps."_s,
        u"<br><br><a href='https://maker.example.net/tools/'>https://maker.example.net/tools</a>"_s,
        u"<br><a href='https://maker.example.net/contact/'>https://maker.example.net/contact</a>"_s,
    };
    QCOMPARE(
        _about_text(u"https://maker.example.net/tools/"_s, u"https://maker.example.net/contact/"_s),
        pieces.join(QString()));
}

void StartupTest::about_link_texts_drop_trailing_slashes_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown");

    QTest::newRow("one slash") << u"https://h.example/contact/"_s << u"https://h.example/contact"_s;
    QTest::newRow("three slashes")
        << u"https://h.example/tools///"_s << u"https://h.example/tools"_s;
    QTest::newRow("no slash") << u"https://h.example/tools"_s << u"https://h.example/tools"_s;
    QTest::newRow("slash inside kept") << u"https://h.example/a/b/"_s << u"https://h.example/a/b"_s;
}

void StartupTest::about_link_texts_drop_trailing_slashes() {
    QFETCH(QString, url);
    QFETCH(QString, shown);

    QCOMPARE(_link_text(url), shown);
    const QString anchor = u"<a href='"_s + url + u"'>"_s + shown + u"</a>"_s;
    QVERIFY2(_about_text(url, url).contains(u"<br><br>"_s + anchor + u"<br>"_s + anchor),
             qPrintable(_about_text(url, url)));
}

void StartupTest::about_box() {
    MainWindow window;
    with_modal([&] { window._about(); },
               [&](QMessageBox* box) {
                   QCOMPARE(box->windowTitle(), u"About"_s);
                   QCOMPARE(box->textFormat(), Qt::RichText);
                   QCOMPARE(box->text(), _about_text(TOOLS_URL, CONTACT_URL));
                   QCOMPARE(box->icon(), QMessageBox::NoIcon);
                   QCOMPARE(box->parentWidget(), &window);
                   QCOMPARE(box->buttons().size(), 1);
               });
}

void StartupTest::maker_pages() {
    const QUrl tools(TOOLS_URL, QUrl::StrictMode);
    const QUrl contact(CONTACT_URL, QUrl::StrictMode);
    QVERIFY(tools.isValid());
    QCOMPARE(tools.scheme(), u"https"_s);
    QCOMPARE(tools.path(), u"/tools/"_s);
    QCOMPARE(contact.scheme(), u"https"_s);
    QCOMPARE(contact.path(), u"/contact/"_s);
    QVERIFY(!tools.host().isEmpty());
    QCOMPARE(contact.host(), tools.host());
}

void StartupTest::taskbar_identity() {
    QCOMPARE(_windows_app_id(), u"di_zuvov.kx_Ostrevo.2_0_0"_s);
}

} // namespace ostrevo

QTEST_MAIN(ostrevo::StartupTest)
#include "test_startup.moc"
