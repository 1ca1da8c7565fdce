/*
 * Self-tests THaval on "abc"; Burn wipes fCore before calling THash::Burn.
 */
#include "cipher/pack/Haval.h"

#include "cipher/pack/PackSelfTest.h"

bool THaval::ClassSelfTest() {
    return cipher::pack::hashSelfTest<THaval>(
        "abc", "976cd6254c337969e5913b158392a2921af16fca51f5601d486e0a9de01156e7");
}

void THaval::Burn() {
    fCore.wipe();
    THash::Burn();
}
