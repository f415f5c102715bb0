#pragma once
// The consent dialog's template, "GDPRDialogController".
namespace eng {
class Engine;
}

namespace content::screens {

// The layer only the consent dialog's own camera shows.
inline constexpr int kConsentLayer = 7;

void RegisterGDPRDialogTemplate(eng::Engine& engine);

}  // namespace content::screens
