/*
 * Returns the fixed name and client-area rectangle of each working panel. The list is built once,
 * on the first call, and every caller receives the same list by reference. The main window places
 * each panel by looking it up under these names.
 */
#include "shell/MainPanels.h"

const std::vector<PanelPlace> &mainPanelPlaces()
{
    static const std::vector<PanelPlace> places = {
        {"PanelFiltraCar", {31, 82, 913, 409}},   {"PanelFundo", {266, 23, 440, 590}},
        {"PanelApresenta", {188, 160, 440, 178}}, {"PanelLista", {265, 198, 371, 213}},
        {"PanelValidacao", {144, 76, 624, 439}},  {"PanelImpTxt", {115, 69, 645, 517}},
        {"PanelSentrix", {49, 143, 837, 377}},    {"PanelTSor", {136, 188, 860, 353}},
        {"PanelSorteio", {4, 4, 953, 667}},       {"PanelImagem", {30, 51, 55, 49}},
        {"PanelSenha", {153, 170, 490, 304}},     {"PanelTexto", {91, 92, 793, 413}},
        {"PanelGirar", {59, 24, 869, 612}},
    };
    return places;
}
