// One record of an answer and its detail rows: fields read by position.
#pragma once

#include "QVPlatform.h"

// One Detail row of a record.
struct ITSResultRecordDetail : public IUnknown {
    // The text of attribute "F<index>", or NULL when there is none. The text
    // belongs to the row and stays valid until the row is destroyed.
    virtual const char* STDMETHODCALLTYPE GetField(int index) = 0;
    // GetField read as a decimal integer; 0 for NULL.
    virtual int STDMETHODCALLTYPE GetFieldInt(int index) = 0;
};
QV_DEFINE_IID(ITSResultRecordDetail, "96315737-3a41-4f9c-9665-4dd885c5bbb2");

// One Record (or the Summary) of an answer.
struct ITSResultRecord : public IUnknown {
    virtual const char* STDMETHODCALLTYPE GetField(int index) = 0;
    virtual int STDMETHODCALLTYPE GetFieldInt(int index) = 0;
    virtual int STDMETHODCALLTYPE GetDetailCount() = 0;
    // Adds one reference for the caller; 0 for a bad index or a null out.
    virtual BOOL STDMETHODCALLTYPE GetDetail(int index, ITSResultRecordDetail** out) = 0;
};
QV_DEFINE_IID(ITSResultRecord, "e667cb64-a06d-4859-8cef-eed9779fd114");
