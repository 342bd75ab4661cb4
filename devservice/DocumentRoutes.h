#pragma once

class DevService;

// The development service's file uploads and knowledge documents: the file
// controller's "fileUpload" (multipart; the file is kept and served by GET)
// and "batchUploadFolder" (a folder tree made by the client), into the case
// documents, case materials or the knowledge repository by "tableName"; and
// the knowledge-document controller over the seeded repository tree, one
// per user. Case trees change only for members of the case.
class DocumentRoutes final
{
public:
    static void install(DevService &service);
};
