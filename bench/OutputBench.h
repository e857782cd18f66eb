#pragma once

// The output cases of the benchmark: the CSV export of one account's 9,000 rows beside writing
// the same bytes with one QFile::write. Returns the program's exit code.
int BenchOutput(int repeats);
