#include "ui/mainwindow.h"
#include "ui/startup.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>
#include <QWindow>

namespace ostrevo {

void MainWindow::_open_manual() {
    // The manual sits in the application directory itself; the asset folders are not searched.
    const QString path = _manual_path(_app_dir(), MANUAL_FILENAME);
    if (QFileInfo::exists(path)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return;
    }
    QMessageBox::warning(this, QStringLiteral("User Manual"),
                         _manual_missing_text(path, MANUAL_FILENAME));
}

void MainWindow::_about() {
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("About"));
    box.setTextFormat(Qt::RichText);
    box.setText(_about_text());
    box.exec();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (_positioned_once)
        return;
    _positioned_once = true;

    QScreen* screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const FirstShowPlacement placement = _first_show_placement(
            screen->availableGeometry(), frameGeometry().height(), size(), minimumHeight());
        if (placement.resize)
            resize(placement.size);
        move(placement.frame_pos);
    }

    setWindowOpacity(0.0);
    _fade = new QPropertyAnimation(this, "windowOpacity", this);
    _fade->setDuration(FADE_MS);
    _fade->setStartValue(0.0);
    _fade->setEndValue(1.0);
    _fade->start();
}

} // namespace ostrevo
