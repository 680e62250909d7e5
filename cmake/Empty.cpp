// Lets a layer with no sources yet exist as an object library.
