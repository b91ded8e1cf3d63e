/*
 * Holds the call logs the tests expect the simulated library to record: a fixed list for the
 * initialisation and a builder for one exposure. Tests compare `sim.log()` against them whole, or
 * cut to the calls made before a failing step.
 */
#pragma once
// What the GPIB tests share: the calls of the initialisation and of an
// exposure as the simulated library logs them.
#include <string>
#include <vector>

namespace mira {

using Log = std::vector<std::string>;

// The order is the bus order, so cutting this list to n entries gives exactly the calls sent
// before step n+1 fails.
inline const Log kInitCalls = {
    "gp_init(0,0,0)",
    "gp_delm(t,128)",
    "gp_delm(l,128)",
    "gp_tmout(10)",
    "gp_cli()",
    "gp_cli()",
    "gp_ren()",
    "gp_clr( 15)",
    "gp_wsrq(5)",
    "gp_rds( 15)",
    "gp_wrt( 15,INTGTM 500)",
    "gp_wrt( 15,INTGCT 1)",
    "gp_wrt( 15,PHILL 1,I   )",
    "gp_wsrq(5)",
    "gp_rds( 15)",
    "gp_wrt( 15,LRKSHT 0    )",
    "gp_wrt( 15,EPSHT 0,I)",
    "gp_wsrq(5)",
    "gp_rds( 15)",
};

// Returns 17 calls, or 19 for a background, which adds the light-shutter write before (LRKSHT 1)
// and after (LRKSHT 0).
inline Log measurementCalls(bool background) {
    Log l;
    if (background) l.push_back("gp_wrt( 15,LRKSHT 1    )");
    for (const char* c : {"gp_wrt( 15,PHILL 0,I   )", "gp_wsrq(5)", "gp_rds( 15)", "gp_wrt( 15,EPSHT 1,I)",
                          "gp_wsrq(5)", "gp_rds( 15)", "gp_trg( 15)", "gp_wsrq(20)", "gp_rds( 15)",
                          "gp_wrt( 15,MEASDT 0)", "gp_tfrin( 15,1024)", "gp_wrt( 15,EPSHT 0,I)", "gp_wsrq(5)",
                          "gp_rds( 15)", "gp_wrt( 15,PHILL 1,I   )", "gp_wsrq(5)", "gp_rds( 15)"})
        l.push_back(c);
    if (background) l.push_back("gp_wrt( 15,LRKSHT 0    )");
    return l;
}

} // namespace mira
