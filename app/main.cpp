#include "engine/catalogues.h"
#include "ui/mainwindow.h"
#include "ui/theme.h"

#include <QApplication>
#include <QString>

int main(int argc, char* argv[]) {
    using namespace ostrevo;
    const auto text = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };

    QApplication app(argc, argv);
    QApplication::setApplicationName(text(TOOL_NAME));
    QApplication::setApplicationVersion(text(VERSION));
    app.setStyleSheet(STYLESHEET);

    MainWindow window;
    window.show();
    return QApplication::exec();
}
