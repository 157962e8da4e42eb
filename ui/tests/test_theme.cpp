// The theme: the 28 style-sheet rules in order against the reference table, the inline styles
// on the window's widgets, and what the rules do to the form once applied.

#include "ui/theme.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using namespace ostrevo;
using namespace ostrevo::testing;

namespace {

struct Rule {
    QString selector;
    QStringList declarations;
};

// Splits "selector { a; b; }" rules; whitespace between tokens is free.
QList<Rule> parse_rules(const QString& sheet) {
    QList<Rule> rules;
    for (const QString& chunk : sheet.split(u'}', Qt::SkipEmptyParts)) {
        const qsizetype brace = chunk.indexOf(u'{');
        if (brace < 0)
            continue;
        Rule rule{chunk.left(brace).simplified(), {}};
        for (const QString& declaration : chunk.mid(brace + 1).split(u';', Qt::SkipEmptyParts))
            if (!declaration.trimmed().isEmpty())
                rule.declarations << declaration.simplified();
        rules << rule;
    }
    return rules;
}

QLabel* header_label(const MainWindow& window, const QString& text) {
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        pin_comma_locale();
        qApp->setStyleSheet(STYLESHEET);
    }
    void cleanup() {
        QVERIFY2(watchdog_.seen().isEmpty(), qPrintable(watchdog_.seen().join(u", "_s)));
    }

    void twentyEightRulesNoPlaceholderLeft() {
        QCOMPARE(parse_rules(STYLESHEET).size(), 28);
        QVERIFY2(!STYLESHEET.contains(u"{C_"_s), qPrintable(STYLESHEET));
    }

    void ruleInOrder_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QStringList>("declarations");
        int index = 0;
        for (const QStringList& row : read_table(u"stylesheet_rules.tsv"_s)) {
            QTest::addRow("%d %s", index + 1, qPrintable(row.value(0)))
                << index << row.value(0) << row.value(1).split(u" ; "_s);
            ++index;
        }
    }
    void ruleInOrder() {
        QFETCH(int, index);
        QFETCH(QString, selector);
        QFETCH(QStringList, declarations);
        const QList<Rule> rules = parse_rules(STYLESHEET);
        QVERIFY(index < rules.size());
        QCOMPARE(rules[index].selector, selector);
        QCOMPARE(rules[index].declarations, declarations);
    }

    void inlineStylesOnTheWindow_data() {
        QTest::addColumn<QString>("widgetText");
        QTest::addColumn<QString>("style");
        QTest::newRow("header title")
            << u"Ostrevo"_s << u"font-size:15px; font-weight:bold; border:none;"_s;
        QTest::newRow("subtitle")
            << u"magnification \u00B7 FoV \u00B7 DOF \u00B7 diffraction \u00B7 focus stacking"_s
            << u"color:#888888; font-size:11px; border:none;"_s;
        QTest::newRow("version badge")
            << u"v2.0.0"_s
            << u"background:#D4870A; color:#111; font-weight:bold; font-size:11px; padding:2px "
               u"10px; border-radius:3px; border:none;"_s;
        QTest::newRow("result row label") << u"Physical Magnification:"_s << u"color:#888888;"_s;
        QTest::newRow("last result row label") << u"Sampling:"_s << u"color:#888888;"_s;
    }
    void inlineStylesOnTheWindow() {
        QFETCH(QString, widgetText);
        QFETCH(QString, style);
        MainWindow window;
        QLabel* label = header_label(window, widgetText);
        QVERIFY(label);
        QCOMPARE(label->styleSheet(), style);
    }

    void headerFrameAndSummaryStyles() {
        MainWindow window;
        const QFrame* header = nullptr;
        for (const QFrame* frame : window.findChildren<QFrame*>())
            if (frame->maximumHeight() == 44 && frame->minimumHeight() == 44)
                header = frame;
        QVERIFY(header);
        QCOMPARE(header->styleSheet(),
                 u"background:#232323; border:1px solid #333333; border-bottom:2px solid #D4870A; "
                 u"border-radius:4px;"_s);
        QCOMPARE(RESULT_VALUE_BASE_STYLE, u"font-family: Consolas, 'Courier New', monospace;"_s);
        QCOMPARE(summary_style(std::string_view("#888888")), summary_style_with(u"#888888"_s));
        QCOMPARE(result_value_style(std::nullopt), PLAIN_STYLE);
        QCOMPARE(result_value_style(std::string_view("#E05555")), bold_style(u"#E05555"_s));
    }

    // Rule order decides between rules of equal weight: the disabled colours of rule 7 must win
    // over rule 5 for a field disabled by the lens type.
    void rulesReachTheForm() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* disabled = window.inputs.value(u"F-stop"_s);
        QWidget* enabled = window.inputs.value(u"Crop Factor"_s);
        QVERIFY(!disabled->isEnabled());
        QCOMPARE(disabled->palette()
                     .color(QPalette::Disabled, QPalette::Text)
                     .name(QColor::HexRgb)
                     .toUpper(),
                 u"#888888"_s);
        QCOMPARE(enabled->palette().color(QPalette::Active, QPalette::Text).name().toUpper(),
                 u"#CCCCCC"_s);
        QCOMPARE(window._auto_chk->palette().color(QPalette::Window).name().toUpper(),
                 u"#1A1A1A"_s);
    }

    // On the dark theme the indicator keeps the fields' outline, so an unticked box stays visible.
    void checkBoxIndicatorIsVisible_data() {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("unticked") << false;
    }
    void checkBoxIndicatorIsVisible() {
        QFETCH(bool, ticked);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCheckBox* box = window._auto_chk;
        box->setChecked(ticked);
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QImage image = box->grab().toImage();
        QCOMPARE(image.pixelColor(indicator.center().x(), indicator.top()).name().toUpper(),
                 u"#585858"_s);
        bool amber = false;
        for (int y = indicator.top(); y <= indicator.bottom(); ++y)
            for (int x = indicator.left(); x <= indicator.right(); ++x)
                amber = amber || image.pixelColor(x, y).name().toUpper() == u"#D4870A"_s;
        QCOMPARE(amber, ticked);
    }

private:
    ModalWatchdog watchdog_;
};

QTEST_MAIN(ThemeTest)
#include "test_theme.moc"
