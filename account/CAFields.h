// What the login answer and the CA status check read alike from a "CA"
// element.
#pragma once

#include "QVPAccountServices.h"
#include "core/model/XmlDoc.h"

// CLSID, InitParam, CAID, CAKey, Message and InitSignString, each cut to its
// field's width minus one; a missing child leaves its field as it was.
void QvApplyCATexts(const QvXmlNode& ca, CAInfo* rec);

// The CAStatus child as a number; -1 when it is missing or empty.
int QvReadCAStatus(const QvXmlNode& ca);
