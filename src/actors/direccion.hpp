#pragma once
// Which way a figure faces. The collector, the rats and the rabbit share it.

#include <string_view>

namespace brumelio {

enum class Direccion { der, izq };

// The token of a facing: "der" or "izq".
constexpr std::string_view nombre(Direccion d) { return d == Direccion::izq ? "izq" : "der"; }

}  // namespace brumelio
