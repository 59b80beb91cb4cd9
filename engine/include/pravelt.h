/*
 * pravelt.h - C interface of the PRAVELT transmission-line engine.
 *
 * Units at this interface: lengths in inches, the strip width (or slot width)
 * as a ratio to the substrate height, frequency in hertz, conductivity in
 * siemens per inch, attenuation in dB per inch, impedance in ohms.
 *
 * Return codes: 0 success (every output written, the last-error text left as
 * it was); 1 an input was refused (analysis) or any failure (synthesis);
 * 2 an internal error during an analysis computation. On a non-zero code every
 * output is undefined and GETLASTMODELERROR yields the reason.
 *
 * The engine keeps one process-wide last-error text: call it from one thread
 * at a time and copy the text before the next call.
 */
#ifndef PRAVELT_H
#define PRAVELT_H

#include <stdint.h>

#if defined(__GNUC__)
#define PRAVELT_API __attribute__((visibility("default")))
#else
#define PRAVELT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Analysis: flag non-zero adds the frequency-dispersion correction. */
PRAVELT_API int16_t MSTRIP(int16_t flag, double u, double h, double t, double er, double tand,
                           double f, double sigma, double* loss, double* z0, double* eeff);

/* Analysis: h is the ground-plane spacing; flag -1 skips the input checks. */
PRAVELT_API int16_t SSTRIP(int16_t flag, double u, double h, double t, double er, double tand,
                           double f, double sigma, double* loss, double* z0, double* eeff);

/* Analysis of coplanar waveguide, without (CPW_M) and with (CPWG_M) a lower
 * ground plane: u is the centre-strip width W/H, g the gap in inches; flag is
 * accepted and not used. */
PRAVELT_API int16_t CPW_M(int16_t flag, double u, double g, double h, double t, double er,
                          double tand, double f, double sigma, double* loss, double* z0,
                          double* eeff);
PRAVELT_API int16_t CPWG_M(int16_t flag, double u, double g, double h, double t, double er,
                           double tand, double f, double sigma, double* loss, double* z0,
                           double* eeff);

/* Analysis of slot line: u is the slot width G/H; also gives the cutoff
 * frequency fc (Hz) and the slot wavelength lambdaS (inches). */
PRAVELT_API int16_t SLOT(double u, double h, double t, double er, double tand, double f,
                         double sigma, double* loss, double* z0, double* eeff, double* fc,
                         double* lambdaS);

/* Synthesis: find the width ratio u (microstrip, stripline, slot line) or the
 * gap g (coplanar lines) that gives the target impedance z0. *msg receives the
 * address of the last-error text on every call; on failure the solved
 * variable keeps its value on entry. */
PRAVELT_API int16_t MSTRIP_SYNTH(int16_t flag, double* u, double h, double t, double er,
                                 double tand, double f, double sigma, double* loss, double z0,
                                 double* eeff, const char** msg);
PRAVELT_API int16_t SSTRIP_SYNTH(int16_t flag, double* u, double h, double t, double er,
                                 double tand, double f, double sigma, double* loss, double z0,
                                 double* eeff, const char** msg);
PRAVELT_API int16_t CPW_SYNTH(int16_t flag, double u, double* g, double h, double t, double er,
                              double tand, double f, double sigma, double* loss, double z0,
                              double* eeff, const char** msg);
PRAVELT_API int16_t CPWG_SYNTH(int16_t flag, double u, double* g, double h, double t, double er,
                               double tand, double f, double sigma, double* loss, double z0,
                               double* eeff, const char** msg);
PRAVELT_API int16_t SLOT_SYNTH(int16_t flag, double* u, double h, double er, double tand, double f,
                               double sigma, double* loss, double z0, double* eeff,
                               const char** msg);

/* Stores the address of the engine's last-error text into *msg. */
PRAVELT_API void GETLASTMODELERROR(const char** msg);

/* Library exit procedure kept for callers that expect it: returns 1. */
PRAVELT_API int16_t WEP(int16_t exitCode);

#ifdef __cplusplus
}
#endif

#endif /* PRAVELT_H */
