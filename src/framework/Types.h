#pragma once
#include <cstdint>

// Fixed-width names used by the file formats and the device records.
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using QWORD = std::uint64_t;
using UINT = unsigned int;
