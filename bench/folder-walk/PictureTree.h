#pragma once

// A generated tree of picture files the size of a full disk's picture archive: jobs,
// sections and folders of pictures, with application packages and hidden thumbnail folders
// inside, a folder of 20,000 files, chains of folders 30 deep, a symbolic-link loop, a quarter
// of the names not ASCII, and the names a search looks for.

#include <string>
#include <vector>

struct PictureTree {
    std::string root; // the folder to walk
    std::size_t files = 0;
    std::size_t folders = 0;
    std::vector<std::string> sought; // present and absent names, in search order
    std::vector<std::string> packageExtensions; // those the tree's packages carry
    // For the search of one name: one found nowhere, and one in three folders (the last of
    // them in the folder the walk meets last).
    std::string absentName = "Plakat-Genf.tif";
    std::string foundThrice = "\u9999\u6e2f Plakat.tif";
};

// Makes the tree below root (which must not exist) with at least minimumFiles files.
PictureTree makePictureTree(const std::string& root, std::size_t minimumFiles);
