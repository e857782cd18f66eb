#pragma once

#include <QString>

// The backup and restore cases of the benchmark, on a copy of the plain file given: each beside a
// durable plain copy of the same bytes and, where a password is set, beside the floor of
// encrypting (key derivation, one cipher pass over the pages, the durable copy). Median of
// repeats rounds, wall time.
void BenchBackup(const QString &plainFile, int repeats);
