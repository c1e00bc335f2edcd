/*
 * Builds the table descriptions of the treatment classes by calling each class's own InitTabellen,
 * starting with CKlaerBecken, from which the clarifiers derive.
 */
#include "model/treatment/TreatmentTabellen.h"

#include "model/treatment/Belebungsverfahren.h"
#include "model/treatment/Klaeranlage.h"
#include "model/treatment/NachklaerBecken.h"
#include "model/treatment/VorklaerBecken.h"

void TreatmentInitTabellen()
{
    CKlaerBecken::InitTabellen();
    CVorklaerBecken::InitTabellen();
    CNachklaerBecken::InitTabellen();
    CKlaeranlage::InitTabellen();
    CBelebungsBecken::InitTabellen();
    CBelebungsverfahren::InitTabellen();
}
