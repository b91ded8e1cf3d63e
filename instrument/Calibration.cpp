#include "instrument/Calibration.h"

#include "editions/CommonTexts.h"
#include "editions/ConfigTexts.h"
#include "settings/TextFile.h"

namespace mira {

bool LoadCalibrationFile(Program& p) {
    const std::string path = p.m.StartDir + "/" + "mira.cal";
    std::string text;
    int err = ReadTextFile(path, p.ed.codePage, text);
    if (!err) {
        // The header is taken as it is: a file of either model is accepted.
        TextReader r(text);
        std::string header;
        int shift = 0;
        // Any 16-bit shift is taken: the light-spectrum readers keep their
        // own index inside the spectrum, and a measurement with a shift that
        // does not fit reports it there.
        if (!r.readItem(header) || !r.readInt(shift)) {
            err = r.error();
        } else {
            p.m.WavelengthShift = shift;
            return true;
        }
    }
    p.m.WavelengthShift = 4;
    const ConfigTexts& t = configTexts(p.ed);
    p.msg.MsgCall(std::string(t.calLoadError) + "(" + NumberText(err) + ")" + "\r\r" + t.calFilename + ":" + path +
                      "\r\r" + t.calIs + NumberText(p.m.WavelengthShift) + t.calSetted,
                  MsgOk, commonTexts(p.ed).errorTitle);
    return false;
}

} // namespace mira
