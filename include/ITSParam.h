// Positional request parameters: ITSParam (a parameter list and an
// independent "Ex" list) and ITSParamArray (one ITSParam per item of a
// multi-item request), and their creation exports.
#pragma once

#include "QVPExport.h"
#include "QVPlatform.h"

struct ITSParam : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual void STDMETHODCALLTYPE SetCount(int n) = 0;
    virtual BOOL STDMETHODCALLTYPE SetParamChar(int index, char c) = 0;
    virtual BOOL STDMETHODCALLTYPE SetParam(int index, const char* text) = 0;
    virtual BOOL STDMETHODCALLTYPE SetParamInt(int index, int value) = 0;
    virtual const char* STDMETHODCALLTYPE GetParam(int index) = 0;
    virtual int STDMETHODCALLTYPE GetParamInt(int index) = 0;
    virtual int STDMETHODCALLTYPE GetExCount() = 0;
    virtual void STDMETHODCALLTYPE SetExCount(int n) = 0;
    virtual BOOL STDMETHODCALLTYPE SetExParam(int index, const char* text) = 0;
    virtual const char* STDMETHODCALLTYPE GetExParam(int index) = 0;
};
QV_DEFINE_IID(ITSParam, "95a63595-76eb-4cbc-afa3-1cc7e9154167");

struct ITSParamArray : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual void STDMETHODCALLTYPE SetCount(int n) = 0;
    // Adds one reference for the caller, who releases it.
    virtual BOOL STDMETHODCALLTYPE GetTSParam(int index, ITSParam** out) = 0;
};
QV_DEFINE_IID(ITSParamArray, "46f9b0eb-a785-4f21-87aa-eef2eea0144f");

// The caller owns the reference stored in *out.
QVP_EXPORT int QVPCreateTSParam(ITSParam** out);
QVP_EXPORT int QVPCreateTSParamArray(ITSParamArray** out);
