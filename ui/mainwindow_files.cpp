// The file commands: thin dialog shells around the dialog-free cores of files/.

#include "files/profile.h"
#include "files/report.h"
#include "files/text_file.h"
#include "ui/mainwindow.h"

#include <QFileDialog>
#include <QMessageBox>
#include <functional>

namespace ostrevo {

namespace {

// A modal box with plain text, so a file name, a system message or a parser description can
// never be taken for markup.
void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                  const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Asked only for a name whose extension was appended after the dialog closed, so the dialog's
// own overwrite confirmation never saw it.
bool confirm_replace(QWidget* parent, const QString& title, const QString& path) {
    QMessageBox box(QMessageBox::Question, title, replace_question(path),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

struct SaveCommand {
    QString caption;
    QString filter;
    QString extension;
    QString saved_text; // the confirmation, followed by the file name
};

// The contents are built after the dialog has closed, from the form as it is then.
void save_text_file(QWidget* parent, const SaveCommand& command,
                    const std::function<QByteArray()>& contents) {
    const QString chosen =
        QFileDialog::getSaveFileName(parent, command.caption, QString(), command.filter);
    if (chosen.isEmpty())
        return;
    const SaveTarget target = with_extension(chosen, command.extension);
    if (needs_replace_question(target) && !confirm_replace(parent, command.caption, target.path))
        return;
    if (const auto error = write_file_atomically(target.path, contents())) {
        show_message(parent, QMessageBox::Critical, QStringLiteral("Save error"), *error);
        return;
    }
    show_message(parent, QMessageBox::Information, QStringLiteral("Saved"),
                 command.saved_text + file_name_of(target.path));
}

} // namespace

void MainWindow::save_profile() {
    save_text_file(this,
                   {QStringLiteral("Save Profile"), QStringLiteral("JSON files (*.json)"),
                    QStringLiteral(".json"), QStringLiteral("Profile saved to:\n")},
                   [this] { return profile_text(inputs); });
}

void MainWindow::load_profile() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Load Profile"), QString(), QStringLiteral("JSON files (*.json)"));
    if (path.isEmpty())
        return;
    const auto applied = load_profile_from(path);
    if (!applied) {
        show_message(this, QMessageBox::Critical, QStringLiteral("Load error"), applied.error());
        return;
    }
    show_message(this, QMessageBox::Information, QStringLiteral("Loaded"),
                 QStringLiteral("Loaded %1 field(s) from:\n").arg(*applied) + file_name_of(path));
}

LoadResult<int> MainWindow::load_profile_from(const QString& path) {
    // The whole file is read and parsed before any field is touched.
    const auto bytes = read_profile_file(path);
    if (!bytes)
        return LoadResult<int>::failure(bytes.error());
    auto applied = apply_profile(*bytes, inputs);
    if (applied)
        _on_lens_type_change();
    return applied;
}

void MainWindow::save_results() {
    // A copy of the screen: the texts shown now, without a calculation of its own.
    save_text_file(this,
                   {QStringLiteral("Save Results"), QStringLiteral("Text files (*.txt)"),
                    QStringLiteral(".txt"), QStringLiteral("Results saved to:\n")},
                   [this] { return report_text(result_texts(), inputs); });
}

} // namespace ostrevo
