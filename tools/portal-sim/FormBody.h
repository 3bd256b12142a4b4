#pragma once

#include <httplib.h>

#include <string>

namespace portalsim {

// True for the Content-Type of a form body (application/x-www-form-urlencoded).
bool isFormBody(const std::string& contentType);

// Adds the fields of a form body ("key=value&key=value", "+" for a blank,
// "%XX" for a byte) to params, keys and values decoded.
void addFormFields(const std::string& body, httplib::Params& params);

} // namespace portalsim
