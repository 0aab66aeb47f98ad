#pragma once
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "framework/QuorPaths.h"

// The application object and the shipped catalogue, made once per process:
// what every command a benchmark runs finds in the program.
inline void SetupShippedCatalogue()
{
    static CQuorPipingApp* app = [] {
        auto* a = new CQuorPipingApp;
        LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
        return a;
    }();
    (void)app;
}
