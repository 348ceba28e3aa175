// Test rows, one for each partner, named after the partner.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "play/partner.h"

inline const auto EACH_PARTNER =
    testing::Values(PARTNER_DORVANA, PARTNER_ZINNET, PARTNER_TAMRELL);

inline std::string PartnerName(const testing::TestParamInfo<int>& param) {
    constexpr const char* NAMES[PARTNER_COUNT] = {"Dorvana", "Zinnet", "Tamrell"};
    return NAMES[param.param];
}
