/*
 * Supplies the data model's default values and keeps the standard and configuration file paths
 * consistent between Config and Session. DefaultConfig builds on DefaultDispersion, and
 * SetConfigDefaults resets Config through DefaultConfig. The standard-path helpers work as a pair:
 * KeepUnreadStandard records a start-up file that could not be read, and SetStandardPath forgets
 * it.
 */
#include "measure/DataModel.h"

#include <string>

namespace mira {

DispersionRecord DefaultDispersion(double fixedValue) {
    DispersionRecord d;
    d.Kind = KindSellmeier;
    d.FixedValue = fixedValue;
    d.Schott = {2.2702566, -0.0091988101, 0.011609706, -7.6123911e-05, 2.8558727e-05, -1.2566486e-06};
    d.SellmeierA = {1.1515019, 0.118583612, 1.26301359};
    d.SellmeierB = {0.010598413, -0.011822519, 129.617662};
    return d;
}

ConfigRecord DefaultConfig(const Edition& ed) {
    ConfigRecord c;
    c.WaveMin = ed.startWave;
    // Every range spans 400 nm from the edition's first wavelength, for example 440 to 840 in the
    // 440-840 nm model.
    c.WaveMax = ed.startWave + 400;
    c.AverageMin = ed.startWave;
    c.AverageMax = ed.startWave + 400;
    c.RefDispersion = DefaultDispersion(4.0);
    c.FilmDispersion = DefaultDispersion(1.2);
    return c;
}

void SetDefaultLineColors(DataModel& m) {
    static const Rgb colours[kSlots] = {{0, 0, 255},    {255, 0, 0},   {10, 155, 155}, {220, 100, 50},
                                        {170, 50, 70},  {100, 155, 255}, {0, 255, 0},  {255, 0, 255},
                                        {255, 150, 180}, {70, 70, 70}};
    // Slot s takes colours[s - 1]; element 0 of LineColor stays unused.
    for (int s = 1; s <= kSlots; ++s) m.LineColor[s] = colours[s - 1];
}

void InitDefaultsModel(DataModel& m) {
    static const double maxima[13] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100};
    static const double steps[13] = {0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20};
    // The scale tables are filled at indices 1..13, and element 0 is left at 0.
    for (int i = 1; i <= 13; ++i) {
        m.ReflScaleMax[i] = maxima[i - 1];
        m.ReflScaleStep[i] = steps[i - 1];
    }
    m.DisplayMode = ModeReflGraph;
    m.WavelengthShift = 4;
    m.ComPort = 5;
    m.LineCalibration = m.edition->defaultLineCalibration;
    m.SettleTime = 380;
    SetDefaultLineColors(m);
    m.CursorToMinimum = true;
    m.ShowCursor = true;
    m.CursorWave = 500;
    m.ThicknessData = 0;
    m.ConfigPath = "mira.env";
    for (int s = 1; s <= kSlots; ++s) m.SlotInfo[s].TestNo = "Data " + std::to_string(s);
}

void ClearStandard(DataModel& m) {
    m.Standard = StandardRecord{};
    m.Config.StandardPath.clear();
}

void SetStandardPath(DataModel& m, const std::string& path) {
    m.Config.StandardPath = path;
    m.Session.UnreadStandardPath.clear();
}

void KeepUnreadStandard(DataModel& m, const std::string& path) {
    // ClearStandard also empties Config.StandardPath, so the unread path has to be stored after
    // it.
    ClearStandard(m);
    m.Session.UnreadStandardPath = path;
}

void AdoptConfigPath(DataModel& m, const std::string& path) {
    m.ConfigPath = path;
    m.Session.ConfigPathUsed = true;
}

void SetConfigDefaults(DataModel& m) {
    // DefaultConfig would reset AverageCount, so it is saved first and restored after the reset.
    const int averageCount = m.Config.AverageCount;
    m.Config = DefaultConfig(*m.edition);
    m.Config.AverageCount = averageCount;
    m.DisplayMode = ModeReflGraph;
    m.CursorToMinimum = true;
    m.ShowCursor = true;
    // The remembered user range is reset to the model's full span.
    m.SMinWave = m.startWave();
    m.SMaxWave = m.endWave();
    ClearStandard(m);
}

} // namespace mira
