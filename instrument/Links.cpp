#include "instrument/Links.h"

#include <memory>

#include "instrument/frmComH8Ctrl.h"

namespace mira {

namespace {

// The serial controller link. The controller object is shared with every call
// under way, so that the link can be closed or even destroyed from an event
// handled inside a wait without freeing what that wait still uses.
class SerialLink : public InstrumentLink {
public:
    explicit SerialLink(Program& p) : p_(p), ctrl_(std::make_shared<frmComH8Ctrl>()) {}
    ~SerialLink() override { ctrl_->ClosePort(); }

    int init() override {
        const auto ctrl = prepared();
        return ctrl->H8Init(p_.m.ComPort, p_.m.ControllerVersion);
    }
    int setSampling(int sampleTimeMs, int averageCount) override {
        const auto ctrl = prepared();
        return ctrl->SampleInit(sampleTimeMs, averageCount);
    }
    int measure(int setflg, LightSpectrum& spectrum) override {
        const auto ctrl = prepared();
        return ctrl->H8GetData(setflg, spectrum, p_.m.LineCalibration, p_.ed, p_.m.SettleTime);
    }
    bool busy() const override { return ctrl_->busy(); }
    void close() override { ctrl_->ClosePort(); }

private:
    std::shared_ptr<frmComH8Ctrl> prepared() {
        ctrl_->setStartDir(p_.m.StartDir);
        ctrl_->setReplyTimeout(p_.seams.replyTimeoutMs);
        ctrl_->setSleep(p_.seams.sleep);
        return ctrl_;
    }

    Program& p_;
    std::shared_ptr<frmComH8Ctrl> ctrl_;
};

} // namespace

std::unique_ptr<InstrumentLink> MakeSerialLink(Program& p) { return std::make_unique<SerialLink>(p); }

} // namespace mira
