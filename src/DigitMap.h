#pragma once

// The city's layout: "rows;columns;" then one height digit per cell, then ";".
extern const char kDigitMap[];
