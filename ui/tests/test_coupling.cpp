// SPDX-License-Identifier: GPL-3.0-or-later
// Live recalculation and field coupling: enabling by lens type and stacking mode, the
// magnification auto-switch, the mount refresh, driver selection, the debounce timer, the
// Auto-calculate switch and the write-back of the stacking plan.

#include "window_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ostrevo;
using namespace ostrevo::testing;

namespace {

const QString CAMERA_LENS = u"Camera Lens"_s;
const QString OBJECTIVE_LENS = u"Microscope Objective (Infinity)"_s;
const QString STEP = u"Step Size (\u00B5m)"_s;
const QString FRAMES = u"Frame Count"_s;
const QString DRIVER = u"Stacking Driver"_s;
const QString OVERLAP = u"Step Overlap (%)"_s;
const QString REGISTER = u"Mount Register (mm)"_s;

enum class Rule { Always, CameraOnly, ObjectiveOnly, Register, Stacking };

// How each field's enabled state follows the lens type and "Single Shot".
const QList<QPair<QString, Rule>> ENABLING{
    {u"Lens Type"_s, Rule::Always},
    {u"Object Magnification (i.e. 10:1)"_s, Rule::Always},
    {u"Focal Length (mm)"_s, Rule::CameraOnly},
    {u"Extension Distance (mm)"_s, Rule::Always},
    {u"F-stop"_s, Rule::CameraOnly},
    {u"Pupil Magnification"_s, Rule::CameraOnly},
    {u"Numerical Aperture (NA)"_s, Rule::ObjectiveOnly},
    {u"Tube Lens Focal Length (mm)"_s, Rule::ObjectiveOnly},
    {u"Refractive Index (n)"_s, Rule::ObjectiveOnly},
    {u"Raynox Lens"_s, Rule::ObjectiveOnly},
    {u"Raynox Use Mode"_s, Rule::ObjectiveOnly},
    {u"Camera Mount"_s, Rule::ObjectiveOnly},
    {REGISTER, Rule::Register},
    {u"Sensor Width (mm)"_s, Rule::Always},
    {u"Sensor Height (mm)"_s, Rule::Always},
    {u"Crop Factor"_s, Rule::Always},
    {u"Pixel Size (\u00B5m)"_s, Rule::Always},
    {u"Wavelength (nm)"_s, Rule::Always},
    {u"CoC Factor (\u00D7 pixel) (optional)"_s, Rule::Always},
    {u"Diffraction Criterion"_s, Rule::Always},
    {u"Resolution Width (px)"_s, Rule::Always},
    {u"Resolution Height (px)"_s, Rule::Always},
    {u"Stacking Mode"_s, Rule::Always},
    {DRIVER, Rule::Stacking},
    {OVERLAP, Rule::Stacking},
    {STEP, Rule::Stacking},
    {FRAMES, Rule::Stacking},
    {u"Object Scale (mm)"_s, Rule::Stacking},
    {u"Rail F-stop"_s, Rule::CameraOnly},
    {u"Working Distance (mm)"_s, Rule::Always},
};

} // namespace

class CouplingTest : public WindowSuite {
    Q_OBJECT

private slots:

    void constructionWritesThePlanBack() {
        QCOMPARE(line_edit(*window_, STEP)->text(), u"8.43"_s);
        QCOMPARE(line_edit(*window_, FRAMES)->text(), u"356"_s);
        QCOMPARE(line_edit(*window_, u"Mount Register (mm)"_s)->text(), u"46.5"_s);
        QCOMPARE(window_->input_labels.value(u"Extension Distance (mm)"_s)->text(),
                 u"Bellows/Ext to Raynox (mm):"_s);
        // The first refresh changed no text, so no second calculation is pending.
        QVERIFY(!window_->_calc_timer->isActive());
        QVERIFY(!window_->_syncing());
        QVERIFY(window_->_auto_calc());
        QCOMPARE(window_->_calc_timer->interval(), 180);
        QVERIFY(window_->_calc_timer->isSingleShot());
    }

    void enabling_data() {
        QTest::addColumn<QString>("lensType");
        QTest::addColumn<bool>("singleShot");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("widgetEnabled");
        QTest::addColumn<bool>("labelEnabled");
        for (const QString& lens : {CAMERA_LENS, OBJECTIVE_LENS}) {
            const bool camera = lens == CAMERA_LENS;
            for (const bool single : {false, true}) {
                for (const auto& [key, rule] : ENABLING) {
                    bool widget = true;
                    bool label = true;
                    switch (rule) {
                    case Rule::Always:
                        break;
                    case Rule::CameraOnly:
                        widget = label = camera;
                        break;
                    case Rule::ObjectiveOnly:
                        widget = label = !camera;
                        break;
                    case Rule::Register: // the default mount "Nikon F" has a register value
                        widget = false;
                        label = !camera;
                        break;
                    case Rule::Stacking:
                        widget = label = !single;
                        break;
                    }
                    QTest::addRow("%s%s: %s", camera ? "camera" : "objective",
                                  single ? ", single shot" : "", qPrintable(key))
                        << lens << single << key << widget << label;
                }
            }
        }
    }
    void enabling() {
        QFETCH(QString, lensType);
        QFETCH(bool, singleShot);
        QFETCH(QString, key);
        QFETCH(bool, widgetEnabled);
        QFETCH(bool, labelEnabled);
        // Both switch orders end in the same state.
        QVERIFY(set_fields(
            *window_,
            {{u"Stacking Mode"_s, singleShot ? u"Single Shot"_s : u"Manual Focus Steps"_s},
             {u"Lens Type"_s, lensType == OBJECTIVE_LENS ? CAMERA_LENS : OBJECTIVE_LENS},
             {u"Lens Type"_s, lensType}}));
        QCOMPARE(window_->inputs.value(key)->isEnabled(), widgetEnabled);
        QCOMPARE(window_->input_labels.value(key)->isEnabled(), labelEnabled);
    }

    void extensionLabelFollowsLensType() {
        QLabel* label = window_->input_labels.value(u"Extension Distance (mm)"_s);
        QVERIFY(set_fields(*window_, {{u"Lens Type"_s, CAMERA_LENS}}));
        QCOMPARE(label->text(), u"Extension Distance (mm):"_s);
        QCOMPARE(window_->inputs.value(u"Extension Distance (mm)"_s)->accessibleName(),
                 u"Extension Distance (mm)"_s);
        QVERIFY(set_fields(*window_, {{u"Lens Type"_s, OBJECTIVE_LENS}}));
        QCOMPARE(label->text(), u"Bellows/Ext to Raynox (mm):"_s);
    }

    void magnificationAutoSwitch_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("afterCamera");
        QTest::addColumn<QString>("afterObjective");
        QTest::newRow("10 to 1 and back") << u"10"_s << u"1"_s << u"10"_s;
        QTest::newRow("5 stays") << u"5"_s << u"5"_s << u"5"_s;
        QTest::newRow("10 with spaces counts as 10") << u" 10 "_s << u"1"_s << u"10"_s;
        QTest::newRow("emptied field is refilled") << QString() << u"1"_s << u"10"_s;
        QTest::newRow("spaces only count as empty") << u"  "_s << u"1"_s << u"10"_s;
        QTest::newRow("10.0 is not 10") << u"10.0"_s << u"10.0"_s << u"10.0"_s;
    }
    void magnificationAutoSwitch() {
        QFETCH(QString, start);
        QFETCH(QString, afterCamera);
        QFETCH(QString, afterObjective);
        QLineEdit* magnification = line_edit(*window_, u"Object Magnification (i.e. 10:1)"_s);
        magnification->setText(start);
        QVERIFY(set_fields(*window_, {{u"Lens Type"_s, CAMERA_LENS}}));
        QCOMPARE(magnification->text(), afterCamera);
        QVERIFY(set_fields(*window_, {{u"Lens Type"_s, OBJECTIVE_LENS}}));
        QCOMPARE(magnification->text(), afterObjective);
    }

    void switchingToCameraEmptiesThePlan() {
        QVERIFY(set_fields(*window_, {{u"Lens Type"_s, CAMERA_LENS}}));
        QCOMPARE(line_edit(*window_, STEP)->text(), QString());
        QCOMPARE(line_edit(*window_, FRAMES)->text(), QString());
    }

    void mountRefresh_data() {
        QTest::addColumn<QString>("mount");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fieldEnabled");
        QTest::newRow("Nikon Z") << u"Nikon Z"_s << u"16.0"_s << false;
        QTest::newRow("Canon EF") << u"Canon EF"_s << u"44.0"_s << false;
        QTest::newRow("Canon RF") << u"Canon RF"_s << u"20.0"_s << false;
        QTest::newRow("Sony E") << u"Sony E"_s << u"18.0"_s << false;
        QTest::newRow("Micro Four Thirds") << u"Micro Four Thirds"_s << u"19.25"_s << false;
        QTest::newRow("Custom keeps the last text") << u"Custom"_s << u"12.3"_s << true;
    }
    void mountRefresh() {
        QFETCH(QString, mount);
        QFETCH(QString, text);
        QFETCH(bool, fieldEnabled);
        QLineEdit* field = line_edit(*window_, REGISTER);
        field->setText(u"12.3"_s);
        QVERIFY(set_fields(*window_, {{u"Camera Mount"_s, mount}}));
        QCOMPARE(field->text(), text);
        QCOMPARE(field->isEnabled(), fieldEnabled);
        QVERIFY(window_->input_labels.value(REGISTER)->isEnabled());

        // Back to "Nikon F", and the lens-type refresh rewrites the table text.
        QVERIFY(set_fields(*window_, {{u"Camera Mount"_s, u"Nikon F"_s}}));
        QCOMPARE(field->text(), u"46.5"_s);
        field->setText(u"30"_s);
        window_->_on_lens_type_change();
        QCOMPARE(field->text(), u"46.5"_s);
        QVERIFY(window_->input_labels.value(REGISTER)->isEnabled());
    }

    void customMountStartsNoCalculation() {
        QSignalSpy calculations(window_.get(), &MainWindow::calculated);
        QVERIFY(set_fields(*window_, {{u"Camera Mount"_s, u"Custom"_s}}));
        QVERIFY(!window_->_calc_timer->isActive());
        QVERIFY(set_fields(*window_, {{u"Camera Mount"_s, u"Sony E"_s}}));
        QVERIFY(window_->_calc_timer->isActive());
        QCOMPARE(calculations.count(), 0);
    }

    void typedStepDrivesThePlan() {
        QVERIFY(showActive());
        QSignalSpy calculations(window_.get(), &MainWindow::calculated);
        QComboBox* driver = selector(*window_, DRIVER);
        QLineEdit* step = line_edit(*window_, STEP);
        QCOMPARE(driver->currentText(), u"DOF (auto)"_s);
        step->setFocus();
        QTRY_VERIFY(step->hasFocus());
        step->selectAll();

        QTest::keyClick(step, Qt::Key_2);
        QCOMPARE(driver->currentText(), u"Step Size"_s);
        QCOMPARE(calculations.count(), 0);
        QVERIFY(window_->_calc_timer->isActive());
        QTest::keyClick(step, Qt::Key_5);
        QCOMPARE(calculations.count(), 0);

        QVERIFY(calculations.wait(2000));
        QCOMPARE(calculations.count(), 1);
        QVERIFY(!window_->_calc_timer->isActive()); // nothing further is pending
        QCOMPARE(line_edit(*window_, FRAMES)->text(), u"120"_s);
        QCOMPARE(step->text(), u"25"_s);
        QCOMPARE(shown(*window_, u"Frames / Focus Steps"_s), u"120"_s);
    }

    void editedOverlapSelectsDepthDriver() {
        QVERIFY(set_fields(*window_, {{DRIVER, u"Frame Count"_s}, {FRAMES, u"7"_s}}));
        window_->calculate();
        QCOMPARE(line_edit(*window_, FRAMES)->text(), u"7"_s);
        const QString step_for_seven = line_edit(*window_, STEP)->text();

        QSignalSpy calculations(window_.get(), &MainWindow::calculated);
        line_edit(*window_, OVERLAP)->setText(u"50"_s);
        QCOMPARE(selector(*window_, DRIVER)->currentText(), u"DOF (auto)"_s);
        QCOMPARE(calculations.count(), 0);
        QVERIFY(calculations.wait(2000));
        // Both stacking fields now hold the plan derived from the depth of field.
        QCOMPARE(line_edit(*window_, STEP)->text(),
                 shown(*window_, u"Focus Step Size (\u00B5m)"_s));
        QCOMPARE(line_edit(*window_, FRAMES)->text(), shown(*window_, u"Frames / Focus Steps"_s));
        QVERIFY(line_edit(*window_, FRAMES)->text() != u"7"_s);
        QVERIFY(line_edit(*window_, STEP)->text() != step_for_seven);
    }

    void driverOfEachStackingField_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("startDriver");
        QTest::addColumn<QString>("driver");
        QTest::newRow("overlap") << OVERLAP << u"Step Size"_s << u"DOF (auto)"_s;
        QTest::newRow("step") << STEP << u"Frame Count"_s << u"Step Size"_s;
        QTest::newRow("frames") << FRAMES << u"DOF (auto)"_s << u"Frame Count"_s;
    }
    void driverOfEachStackingField() {
        QFETCH(QString, key);
        QFETCH(QString, startDriver);
        QFETCH(QString, driver);
        QVERIFY(set_fields(*window_, {{DRIVER, startDriver}}));
        QSignalSpy calculations(window_.get(), &MainWindow::calculated);
        // Emptying the field selects the driver too.
        line_edit(*window_, key)->clear();
        QCOMPARE(selector(*window_, DRIVER)->currentText(), driver);
        QCOMPARE(calculations.count(), 0);
        QVERIFY(window_->_calc_timer->isActive());
    }

    void singleShotLeavesTheDriver() {
        QVERIFY(set_fields(*window_, {{u"Stacking Mode"_s, u"Single Shot"_s}}));
        QCOMPARE(line_edit(*window_, STEP)->text(), QString());
        QCOMPARE(line_edit(*window_, FRAMES)->text(), u"1"_s);
        window_->_calc_timer->stop();
        line_edit(*window_, STEP)->setText(u"10"_s);
        QCOMPARE(selector(*window_, DRIVER)->currentText(), u"DOF (auto)"_s);
        QVERIFY(window_->_calc_timer->isActive());
    }

    void autoCalculateOff() {
        window_->_auto_chk->setChecked(false);
        QVERIFY(!window_->_auto_calc());
        QSignalSpy calculations(window_.get(), &MainWindow::calculated);
        const QString width_before = shown(*window_, u"Field of View W (mm)"_s);

        // Typed changes and the scheduled selectors start nothing...
        QVERIFY(set_fields(*window_, {{u"Sensor Width (mm)"_s, u"36"_s},
                                      {u"Numerical Aperture (NA)"_s, u"0.40"_s},
                                      {u"Raynox Lens"_s, u"DCR-250"_s}}));
        QVERIFY(!window_->_calc_timer->isActive());
        // ...but an edited stacking field still selects its driver.
        line_edit(*window_, STEP)->setText(u"12"_s);
        QCOMPARE(selector(*window_, DRIVER)->currentText(), u"Step Size"_s);
        QVERIFY(!window_->_calc_timer->isActive());
        QCOMPARE(calculations.count(), 0);
        QCOMPARE(shown(*window_, u"Field of View W (mm)"_s), width_before);

        // The immediate selectors, the button and ticking the box each calculate once.
        QVERIFY(set_fields(*window_, {{u"Diffraction Criterion"_s, u"Strict (pixel)"_s}}));
        QCOMPARE(calculations.count(), 1);
        QVERIFY(set_fields(*window_, {{u"Stacking Mode"_s, u"Manual Focus Steps"_s}}));
        QCOMPARE(calculations.count(), 2);
        QVERIFY(set_fields(*window_, {{DRIVER, u"Frame Count"_s}}));
        QCOMPARE(calculations.count(), 3);
        QVERIFY(set_fields(*window_, {{u"Lens Type"_s, CAMERA_LENS}}));
        QCOMPARE(calculations.count(), 4);
        window_->findChild<QPushButton*>(u"accent"_s)->click();
        QCOMPARE(calculations.count(), 5);
        window_->_auto_chk->setChecked(true);
        QCOMPARE(calculations.count(), 6);
        QVERIFY(window_->_auto_calc());
        QVERIFY(!window_->_calc_timer->isActive());
    }

    // With Auto-calculate on, these selectors recalculate after the pause, not at once.
    void scheduledSelectors_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::newRow("numerical aperture") << u"Numerical Aperture (NA)"_s << u"0.40"_s;
        QTest::newRow("Raynox lens") << u"Raynox Lens"_s << u"DCR-250"_s;
        QTest::newRow("Raynox use mode") << u"Raynox Use Mode"_s << u"As Relay/Corrector"_s;
    }
    void scheduledSelectors() {
        QFETCH(QString, key);
        QFETCH(QString, item);
        QSignalSpy calculations(window_.get(), &MainWindow::calculated);
        const QString magnification = shown(*window_, u"Physical Magnification"_s);
        const QString airy = shown(*window_, u"Airy Disk \u00D8 (\u00B5m)"_s);
        QVERIFY(set_fields(*window_, {{key, item}}));
        QCOMPARE(calculations.count(), 0);
        QVERIFY(window_->_calc_timer->isActive());
        QVERIFY(calculations.wait(2000));
        QCOMPARE(calculations.count(), 1);
        QVERIFY(shown(*window_, u"Physical Magnification"_s) != magnification ||
                shown(*window_, u"Airy Disk \u00D8 (\u00B5m)"_s) != airy);
    }

    void writeBackSkipsTheFocusedField() {
        QVERIFY(showActive());
        QLineEdit* frames = line_edit(*window_, FRAMES);
        frames->setFocus();
        QTRY_VERIFY(frames->hasFocus());
        // Focused, but not the driver's field: a change of rig must still not overwrite it.
        QCOMPARE(selector(*window_, DRIVER)->currentText(), u"DOF (auto)"_s);
        QVERIFY(set_fields(*window_, {{u"Object Scale (mm)"_s, u"6"_s}}));
        window_->calculate();
        QCOMPARE(shown(*window_, u"Frames / Focus Steps"_s), u"712"_s);
        QCOMPARE(frames->text(), u"356"_s);
        QCOMPARE(line_edit(*window_, STEP)->text(), u"8.43"_s);

        window_->inputs.value(u"Crop Factor"_s)->setFocus();
        QTRY_VERIFY(!frames->hasFocus());
        window_->calculate();
        QCOMPARE(frames->text(), u"712"_s);
    }

    void failedCalculationLeavesStackingFields() {
        QVERIFY(set_fields(
            *window_, {{u"Object Scale (mm)"_s, u"6"_s}, {u"Sensor Height (mm)"_s, u"1e300"_s}}));
        window_->calculate();
        QCOMPARE(window_->summary->text(), u"Enter valid numbers to calculate."_s);
        QCOMPARE(line_edit(*window_, STEP)->text(), u"8.43"_s);
        QCOMPARE(line_edit(*window_, FRAMES)->text(), u"356"_s);
        QVERIFY(!window_->_syncing());
    }

    void writeBackIsNotAnEdit() {
        QSignalSpy calculations(window_.get(), &MainWindow::calculated);
        window_->_calc_timer->stop();
        QVERIFY(set_fields(*window_, {{u"Object Scale (mm)"_s, u"6"_s}}));
        window_->_calc_timer->stop();
        window_->calculate();
        // The rewritten step and frames neither change the driver nor schedule a calculation.
        QCOMPARE(line_edit(*window_, FRAMES)->text(), u"712"_s);
        QCOMPARE(selector(*window_, DRIVER)->currentText(), u"DOF (auto)"_s);
        QVERIFY(!window_->_calc_timer->isActive());
        QVERIFY(!window_->_syncing());
        // Typed changes count again afterwards.
        line_edit(*window_, u"Crop Factor"_s)->setText(u"2"_s);
        QVERIFY(window_->_calc_timer->isActive());
        QCOMPARE(calculations.count(), 1);
    }

private:
    bool showActive() {
        window_->show();
        QApplication::setActiveWindow(window_.get());
        return QTest::qWaitForWindowActive(window_.get());
    }
};

QTEST_MAIN(CouplingTest)
#include "test_coupling.moc"
