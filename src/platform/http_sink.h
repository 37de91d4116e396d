#pragma once

#include <string>

#include "platform/files.h"
#include "platform/http.h"

namespace tizzo {

// Stores the body of a request with a file sink into its file, written beside and renamed so
// that a reader never finds half a file. Only an answer with a success status replaces the
// file: an error page never becomes a picture. False when the file cannot be written (or the
// name is not a bare file name); true when there is nothing to store.
bool storeHttpBody(const Files& files, const HttpRequest& request, const HttpResult& result);

}  // namespace tizzo
