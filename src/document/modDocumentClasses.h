// Registers the document model's persistent classes with the class factory ("clsNamedList",
// "clsCollObj", "clsObject", "clsLayer", "clsCollLayers", "clsEditOperation", "clsBlockInfo",
// "clsDesign", "clsCollDesigns", "clsPageSettings", "clsTemplateInfo"), the object group as the
// label object of type 11, and the picture data as the tagged text's picture writer and reader;
// installs the document-file reader and the template preview for the snapshots and the printer
// type of a document for the draw context. The programs and tests call it once.
#pragma once

namespace modDocumentClasses {
void registerDocumentClasses();
}
