#pragma once
// The simulated GPIB library libU2GPLIB.so: besides the adapter's calls it
// offers these control calls, which tests resolve from the same loaded
// library (see SimU2gpControl.h). The simulated instrument sits at address 15.
#include <cstdint>

#define SIMGP_EXPORT __attribute__((visibility("default")))

extern "C" {

// Back to the state after loading: instrument not initialised, empty call
// log, nothing scripted, automatic stage, no fixed read-out.
SIMGP_EXPORT void simgp_reset(void);
// The instrument's wavelength model: 380 (380-780 nm) or 440 (440-840 nm).
// Without it the model comes from the environment variable SIMGP_MODEL, else 380.
SIMGP_EXPORT void simgp_set_model(std::int32_t startWave);
// The nth call of `function` ("gp_wsrq", ...) from now on (1 = the next one)
// returns `status` instead of the instrument's answer, and does nothing else.
SIMGP_EXPORT void simgp_fail(const char* function, std::int32_t nth, std::int32_t status);
// The nth serial poll from now on (1 = the next one) delivers `value`
// instead of the instrument's status byte.
SIMGP_EXPORT void simgp_script_poll(std::int32_t nth, std::int32_t value);
// What lies under the objective: 0 automatic (the first exposure with light
// after a dark one is the reference glass, every later one a coated sample
// whose film grows), 1 the reference glass, 2 a sample with the film of
// simgp_set_film.
SIMGP_EXPORT void simgp_set_stage(std::int32_t stage);
SIMGP_EXPORT void simgp_set_film(double thicknessNm);
// The next `exposures` exposures get so much light that the detector saturates.
SIMGP_EXPORT void simgp_saturate_next(std::int32_t exposures);
// The next read-out delivers exactly these bytes (at most 1024) instead of an exposure's.
SIMGP_EXPORT void simgp_set_readout(const std::uint8_t* bytes, std::int32_t count);
// Every call received since the last reset, one line each, for example
// "gp_wrt( 15,PHILL 1,I   )". The text stays valid until the next control call.
SIMGP_EXPORT const char* simgp_log(void);
// Empties the call log only.
SIMGP_EXPORT void simgp_clear_log(void);
// The instrument's switches as its last accepted commands left them: 1 the
// lamp (PHILL) on, 2 the light shutter (LRKSHT) on, 4 the eyepiece shutter
// (EPSHT) on. At rest only the lamp is on (1).
SIMGP_EXPORT std::int32_t simgp_switches(void);

} // extern "C"
