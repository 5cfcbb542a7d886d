/*
 * Builds the built-in face list in a fixed order. Three literal faces are reserved with a
 * generator seeded by a constant and placed first, second and last. Faces from next() fill every
 * slot between them, so the list always holds BuiltInFaces::kCount entries.
 */
#include "BuiltInFacesRecipe.h"

#include "carddata/BuiltInFaces.h"
#include "carddata/FaceGenerator.h"

std::vector<std::string> generateBuiltInFaces()
{
    constexpr std::uint64_t kSeed = 0x51A7A2A0'06040001ull;
    const std::string card1 = "01131404111822252827364332394258505451496764636874";
    const std::string card2 = "12090207152530222826433144324256585147546475707362";
    const std::string card8999 = "10091406113016182820404445313448595358576272756865";

    FaceGenerator generator(kSeed);
    generator.reserve(card1);
    generator.reserve(card2);
    generator.reserve(card8999);

    std::vector<std::string> faces;
    faces.reserve(BuiltInFaces::kCount);
    faces.push_back(card1);
    faces.push_back(card2);
    // The loop stops one short of kCount to leave the final slot for card8999; with kCount 5,
    // generated faces would fill slots 3 and 4.
    while (int(faces.size()) < BuiltInFaces::kCount - 1)
        faces.push_back(generator.next());
    faces.push_back(card8999);
    return faces;
}
