#pragma once

// The cases of the report pages and the PDF on one account's 9,000 bookings, each beside
// QPdfWriter drawing the same cell texts at the same positions without the report's layout.
// Prints a table of medians and ratios; returns the program's exit status.
int RunPrintBench(int repeats);
