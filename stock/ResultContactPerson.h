// The contact-person result (2, 51): a list of four-text records.
#pragma once

#include "QVPStockResults.h"
#include "core/model/ResultRecordList.h"

extern const QvResultTraits kResultContactPersonTraits;

class CResultContactPerson : public CResultRecordList<ITSResultContactPerson, QVP_CONTACTPERSON_REC> {
public:
    BEGIN_COM_MAP(CResultContactPerson)
    COM_INTERFACE_ENTRY(ITSResultContactPerson)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultContactPerson";
    BOOL Init(ITSResult* result) { return QvResultInit(kResultContactPersonTraits, result, this, m_records); }
};
