/*
 * Describes the contact-person answer as data: the traits below join the accepted command pair to
 * the field table, and the list template named in the header takes them as its argument.
 */
#include "stock/ResultContactPerson.h"

namespace {

const QvCmdPair kPairs[] = {{2, 51}};
// Only the first text is marked nonEmpty.
const QvRecordField kFields[] = {
    QV_FIELD_WITH(0, QVP_CONTACTPERSON_REC, szText1, Text, .nonEmpty = true),
    QV_FIELD_WITH(1, QVP_CONTACTPERSON_REC, szText2, Text),
    QV_FIELD_WITH(2, QVP_CONTACTPERSON_REC, szText3, Text),
    QV_FIELD_WITH(3, QVP_CONTACTPERSON_REC, szText4, Text),
};

}  // namespace

// The header's extern declaration gives this const object external linkage; without it, other
// files could not link to it.
const QvResultTraits kResultContactPersonTraits = {.className = "CResultContactPerson",
                                                   .pairs = kPairs,
                                                   .pairCount = QV_ROWS(kPairs),
                                                   .createText = "QVP_CONTACTPERSON_REC",
                                                   .fields = kFields,
                                                   .fieldCount = QV_ROWS(kFields)};
