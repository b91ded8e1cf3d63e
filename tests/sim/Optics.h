#pragma once
// The physics behind the simulated instruments' spectra (the serial
// controller and the GPIB library), also used by tests to check what the
// program made of them. Wavelengths in nm, reflectances as fractions.
namespace mira::sim::optics {

double GlassIndex(double nm);                                    // the reference glass (Sellmeier)
double GlassReflectance(double nm);                              // bare glass at normal incidence
double FilmIndex(double nm);                                     // the coating of the samples
double FilmReflectance(double nm, double thicknessNm);           // coating on glass
double Lamp(double nm);                                          // lamp x detector response, peak 1
double DarkCounts(int pixel, int sampleTimeMs);                  // mean dark level of a pixel
double LightCounts(double nm, double reflectance, int sampleTimeMs); // counts above the dark level

} // namespace mira::sim::optics
