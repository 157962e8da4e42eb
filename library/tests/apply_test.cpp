#include "files/profile.h"
#include "files/testing/catalogue_form.h"
#include "files/text_file.h"
#include "form/qt_text.h"
#include "library/builtin_entries.h"
#include "library/rig_library.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace ostrevo {
namespace {

ProfileMembers members_of(const FieldTexts& fields) {
    ProfileMembers members;
    for (const auto& [key, text] : fields)
        members[key] = ProfileValue{ProfileValue::Kind::String, text, false};
    return members;
}

// A form whose every field differs from what any entry writes.
void set_far_from_entries(CatalogueForm& form) {
    form.reset_to_defaults();
    const auto select = [&form](const char* key, const char* item) {
        auto* combo = qobject_cast<QComboBox*>(form.inputs.value(QString::fromUtf8(key)));
        combo->setCurrentIndex(combo->findText(QString::fromUtf8(item)));
    };
    select("Lens Type", "Camera Lens");
    select("Numerical Aperture (NA)", "0.10");
    select("Raynox Lens", "DCR-250");
    for (const auto& [key, widget] : form.inputs)
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->setText(QStringLiteral("7777"));
}

} // namespace

class ApplyTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheEntrysFieldsChange_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("camera body") << QStringLiteral("Nikon D850");
        QTest::newRow("objective for 180 mm") << QStringLiteral("Olympus UPLSAPO 10x/0.40");
        QTest::newRow("oil objective")
            << QStringLiteral("Nikon CFI Plan Apochromat Lambda 60x/1.40");
        QTest::newRow("Raynox") << QStringLiteral("Raynox DCR-150");
        QTest::newRow("other close-up lens") << QStringLiteral("Canon 500D Close-up Lens");
    }
    void onlyTheEntrysFieldsChange() {
        QFETCH(QString, name);
        RigLibrary library(builtin_entries(), QString());
        const Entry* entry = library.find(name.toStdString());
        QVERIFY(entry != nullptr);
        const FieldTexts fields = fields_to_apply(*entry);
        QVERIFY(!fields.empty());

        CatalogueForm form;
        set_far_from_entries(form);
        const QStringList before = form.texts();
        QCOMPARE(apply_members(members_of(fields), form.inputs), int(fields.size()));

        const QStringList after = form.texts();
        int index = 0;
        for (const auto& [key, widget] : form.inputs) {
            const auto written = std::find_if(fields.begin(), fields.end(), [&key](const auto& f) {
                return to_qstring(f.first) == key;
            });
            if (written == fields.end())
                QCOMPARE(after.at(index), before.at(index));
            else
                QCOMPARE(after.at(index), to_qstring(written->second));
            ++index;
        }
    }

    void notificationsRunInFormOrder() {
        RigLibrary library(builtin_entries(), QString());
        const FieldTexts fields = fields_to_apply(*library.find("Nikon D850"));
        CatalogueForm form;
        set_far_from_entries(form);
        QStringList notified;
        for (const auto& [key, widget] : form.inputs)
            if (auto* line = qobject_cast<QLineEdit*>(widget))
                connect(line, &QLineEdit::textChanged, this,
                        [&notified, key = key] { notified << key; });
        apply_members(members_of(fields), form.inputs);
        QStringList expected;
        for (const auto& [key, text] : fields)
            expected << to_qstring(key);
        QCOMPARE(notified, expected);
    }
};

} // namespace ostrevo

QTEST_MAIN(ostrevo::ApplyTest)
#include "apply_test.moc"
