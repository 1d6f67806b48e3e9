/*
 * Writes a step's failure to stderr and a request's content to stdout. DemoPrintRequest shows the
 * command pair, then the single list and the array's items, both through PrintList, and releases
 * each list or array it was handed once that is printed.
 */
#include "DemoPrint.h"

#include <cstdio>

namespace {

void PrintList(const char* head, ITSParam* list) {
    std::printf("demo:   %s", head);
    for (int i = 0; i < list->GetCount(); ++i) std::printf(" P%d=%s", i, list->GetParam(i));
    for (int i = 0; i < list->GetExCount(); ++i) std::printf(" Ex%d=%s", i, list->GetExParam(i));
    std::printf("\n");
}

}  // namespace

int DemoStepFail(const char* step, const char* what) {
    std::fprintf(stderr, "demo: %s step: %s\n", step, what);
    return 1;
}

void DemoPrintRequest(const char* what, ITSRequest* request) {
    int cmd = 0, sub = 0;
    request->GetCmd(&cmd, &sub);
    std::printf("demo: %s, pair (%d, %d)\n", what, cmd, sub);
    ITSParam* list = nullptr;
    if (request->GetParam(&list) && list) {
        PrintList("list:", list);
        list->Release();
    }
    ITSParamArray* array = nullptr;
    if (request->GetParamArray(&array) && array) {
        for (int i = 0; i < array->GetCount(); ++i) {
            ITSParam* item = nullptr;
            // An item that cannot be fetched is passed over; the later ones keep their own index
            // in the print.
            if (!array->GetTSParam(i, &item)) continue;
            char head[24];
            std::snprintf(head, sizeof head, "item %d:", i);
            PrintList(head, item);
            item->Release();
        }
        array->Release();
    }
}
