// The identifiers of the typed result interfaces of the login, account and
// subscription services, in registry form: QV_DEFINE_IID(ITSResultX,
// QVP_IID_ITSResultX) beside each interface.
#pragma once

#define QVP_IID_ITSResultAccountStatusHtm "a615825f-7a85-42ba-82a8-bfd3b3255400"
#define QVP_IID_ITSResultCASignCheck "cd9bd3e5-004a-44ec-a64c-f6c147b7bdc5"
#define QVP_IID_ITSResultCAStatusCheck "6848f94c-a258-4ef6-a328-775d5148d6c0"
#define QVP_IID_ITSResultChangePwd "aa51e504-e9da-4b56-b41b-743cc9fcad72"
#define QVP_IID_ITSResultLogin "fc64812c-ef95-40d5-bee8-1b2cb5b25227"
#define QVP_IID_ITSResultPurchaseCancel "8c9509aa-b9f4-4b84-8410-905c42740917"
#define QVP_IID_ITSResultPurchaseList "dc5c8bf1-56e3-4c59-b697-918335646e4f"
#define QVP_IID_ITSResultPurchaseOrder "80d9df75-f247-490a-b06e-b18d2dc4b2cb"
#define QVP_IID_ITSResultPurchaseQuery "65e87b62-dd98-44fb-b86e-4afc2868dfa2"
#define QVP_IID_ITSResultQueryAccountHtm "66f8acc8-05b4-4c63-8bc4-80586ca58b8f"
#define QVP_IID_ITSResultTDate "aa28c37f-abdc-46df-88ed-b6dee8d914d2"
