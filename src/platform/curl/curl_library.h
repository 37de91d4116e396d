#pragma once

#include <curl/curl.h>

#include <string>

namespace tizzo {

// The part of libcurl the HTTP backend uses. The library and the two dozen it depends on
// (TLS, Kerberos, LDAP, SSH…) are opened at run time on the background thread, once there
// is a request to send after the first frame, so that starting the app never waits for
// them; a request made meanwhile waits in the backend's queue.
struct CurlApi {
    CURLcode (*global_init)(long flags);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int* running);
    CURLMsg* (*multi_info_read)(CURLM*, int* left);
    CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd extra[], unsigned int n, int timeoutMs,
                            int* numfds);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
};

// Starts opening the library (once per process; later calls do nothing).
void startLoadingCurl();
// The library once it is open and initialised, else null; never waits.
const CurlApi* curlIfLoaded();
// Waits up to `ms` for the load to end; true once it has (opened or failed).
bool waitForCurl(int ms);
// Why the library could not be opened; empty while loading or when it is open.
std::string curlLoadError();
// Waits for a load under way to end. Whoever started one calls it before the process may
// exit: the exit handlers of the libraries already open (OpenSSL's among them) must not run
// while the loading thread is initialising them.
void finishLoadingCurl();

}  // namespace tizzo
