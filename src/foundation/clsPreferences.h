// The user's preferences, kept from one run to the next in "lbw.ini" of the User Data folder.
// Setters apply each setting's rule (a clamp, a fallback, the reserved-colour correction), so
// whatever reaches the object is usable. The owned objects (data-source address, favourite
// symbols, crop area, customer data) are created with the object and never replaced: getters
// hand out the owned object itself, setters copy into it.
#pragma once
#include "IPersistentObject.h"
#include "clsCST.h"
#include "clsFavoriteSymbols.h"
#include "platform/ini/PrivateProfile.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class clsPreferences {
public:
    clsPreferences();
    clsPreferences(const clsPreferences &) = delete;
    clsPreferences &operator=(const clsPreferences &) = delete;

    void setShowLanguageOption(bool show) { m_showLanguageOption = show; }
    bool getShowLanguageOption() const { return m_showLanguageOption; }
    void setL10Language(int32_t language) { m_language = language; }
    int32_t getL10Language() const { return m_language; }
    // An empty or missing folder becomes the application folder.
    void setWorkingDirectory(const QString &folder);
    QString getWorkingDirectory() const { return m_workingDirectory; }
    void setMeasuringUnit(int32_t unit) { m_measuringUnit = unit; }
    int32_t getMeasuringUnit() const { return m_measuringUnit; }
    void setTipsWindowVisibililty(bool visible) { m_tips = visible; }
    bool isTipsWindowVisible() const { return m_tips; }
    bool getShowLayers() const { return m_layers; }
    void setShowLayers(bool show) { m_layers = show; }
    void setWelcomeWindowVisibililty(bool visible) { m_welcome = visible; }
    bool isWelcomeWindowVisible() const { return m_welcome; }
    void setUndoRedoLevel(int32_t levels); // 1 to 25
    int32_t getUndoRedoLevel() const { return m_undoLevels; }
    void setPrintAsGraphics(bool asGraphics) { m_printAsGraphics = asGraphics; }
    bool getPrintAsGraphics() const { return m_printAsGraphics; }
    void setSpoolEachPage(bool spool) { m_spoolEachPage = spool; }
    bool getSpoolEachPage() const { return m_spoolEachPage; }
    void setGridSize(double mils); // not above 0 becomes 1
    double getGridSize() const { return m_gridSize; }
    void setGridColor(int32_t color);
    int32_t getGridColor() const { return m_gridColor; }
    void setGridVisibility(bool visible) { m_gridVisible = visible; }
    bool isGridVisible() const { return m_gridVisible; }
    void setGridStyle(int32_t style); // 1 dots or 2 lines; others become 1
    int32_t getGridStyle() const { return m_gridStyle; }
    void setRecordsPerPage(int32_t records); // 100 to 10000
    int32_t getRecordsPerPage() const { return m_recordsPerPage; }
    void setThumbnailsVisibility(bool visible) { m_thumbnails = visible; }
    bool getThumbnailsVisibility() const { return m_thumbnails; }
    void setDocumentGroup(const QString &group) { m_documentGroup = group; }
    QString getDocumentGroup() const { return m_documentGroup; }
    void setCategoryName(const QString &category) { m_category = category; }
    QString getCategoryName() const { return m_category; }
    void setProductName(const QString &product) { m_product = product; }
    QString getProductName() const { return m_product; }
    void setBarcodeType(int32_t type); // 0 to 18; others become 0
    int32_t getBarcodeType() const { return m_barcodeType; }
    void setEan13Ext(int32_t extension) { m_ean13Ext = extension; }
    int32_t getEan13Ext() const { return m_ean13Ext; }
    void setBarcodeFontName(const QString &name); // "" becomes "Arial"
    QString getBarcodeFontName() const { return m_barcodeFontName; }
    void setBarcodeFontSize(int32_t points); // not above 0 becomes 8
    int32_t getBarcodeFontSize() const { return m_barcodeFontSize; }
    void setCode128CodeSet(int32_t codeSet) { m_code128CodeSet = codeSet; }
    int32_t getCode128CodeSet() const { return m_code128CodeSet; }
    void setBarRatio(double ratio) { m_barRatio = ratio; }
    double getBarRatio() const { return m_barRatio; }
    void setBarWidth(double mils) { m_barWidth = mils; }
    double getBarWidth() const { return m_barWidth; }
    void setBarWidthOption(int32_t option) { m_barWidthOption = option; }
    int32_t getBarWidthOption() const { return m_barWidthOption; }
    void setBarReduction(double reduction) { m_barReduction = reduction; }
    double getBarReduction() const { return m_barReduction; }
    void setAI(const QString &ai) { m_ai = ai; }
    QString getAI() const { return m_ai; }
    void setDrawWidth(double mils); // not above 0 becomes 1
    double getDrawWidth() const { return m_drawWidth; }
    void setDrawPattern(int32_t pattern); // 0 to 4; others become 0
    int32_t getDrawPattern() const { return m_drawPattern; }
    void setFillPattern(int32_t pattern); // 0 to 7; others become 0
    int32_t getFillPattern() const { return m_fillPattern; }
    void setForegroundColor(int32_t color);
    int32_t getForegroundColor() const { return m_foregroundColor; }
    void setBackgroundColor(int32_t color);
    int32_t getBackgroundColor() const { return m_backgroundColor; }
    void setFontName(const QString &name); // "" becomes "Arial"
    QString getFontName() const { return m_fontName; }
    void setFontSize(int32_t points); // not above 0 becomes 8
    int32_t getFontSize() const { return m_fontSize; }
    void setTextStyle(int32_t style) { m_textStyle = style; }
    int32_t getTextStyle() const { return m_textStyle; }
    void setFitToBox(bool fit) { m_fitToBox = fit; }
    bool getFitToBox() const { return m_fitToBox; }
    void setAcquisitionDevice(const QString &device) { m_acquisitionDevice = device; }
    QString getAcquisitionDevice() const { return m_acquisitionDevice; }
    void setCustomColor(int32_t index, int32_t color); // index 0 to 15; others change nothing
    int32_t getCustomColor(int32_t index) const;       // 0 outside 0 to 15
    // The data-source address (a clsDBAddress of the data-access layer); none while that layer
    // has not registered its classes.
    void setDBAddress(const IPersistentObject *address);
    std::shared_ptr<IPersistentObject> getDBAddress() const { return m_dbAddress; }
    void setLinkedTable(const QString &table) { m_linkedTable = table; }
    QString getLinkedTable() const { return m_linkedTable; }
    void setFavoriteSymbols(const clsFavoriteSymbols *symbols);
    std::shared_ptr<clsFavoriteSymbols> getFavoriteSymbols() const { return m_favoriteSymbols; }
    // The crop area of picture acquisition (a clsBoundingBox of the graphics core); none while
    // the graphics core has not registered its classes.
    void setCropArea(const IPersistentObject *box);
    std::shared_ptr<IPersistentObject> getCropArea() const { return m_cropArea; }
    void setPrintNewRecord(bool print) { m_printNewRecord = print; }
    bool getPrintNewRecord() const { return m_printNewRecord; }
    void setSaveAsDPI(int32_t dpi) { m_saveAsDpi = dpi; }
    int32_t getSaveAsDPI() const { return m_saveAsDpi; }
    void setUseWYSIWYG(bool use) { m_useWysiwyg = use; }
    bool getUseWYSIWYG() const { return m_useWysiwyg; }
    void setCSTData(const clsCST *data);
    std::shared_ptr<clsCST> getCSTData() const { return m_cst; }

    // Rewrites the preferences file from this object: the whole content is made in memory and
    // written once, to a new file (mode 0600) beside the old one, which it replaces only when
    // every byte reached the disk; a missing User Data folder is made first. A setting this
    // object did not change since it read or last wrote the file keeps the value the file holds
    // now (another designer of the same user may have changed it meanwhile): only this object's
    // changes are written. False, with the old file as it was, when the file could not be
    // written.
    bool writeObject();
    // Fills the object from the preferences file, read once; what is missing takes its default.
    void readPreferences();
    // Copies every setting of the other object through this object's setters; the file path
    // and the owned objects stay this object's own.
    void assignObject(const clsPreferences &other);

    QString getFilePath() const { return m_filePath; }

private:
    // One row per setting of the file (clsPreferences.cpp): its section, key, kind, default and
    // accessors, in the order the file holds them. Reading, writing, the defaults of a new
    // object and copying all go through it.
    struct Setting;
    static const std::vector<Setting> &settings();
    // The settings as the file writes them (the printers' sections aside).
    ini::Document writtenSettings() const;
    // What this object wrote, or held when it read the file; none before either.
    std::optional<ini::Document> m_written;

    QString m_filePath;
    int32_t m_language = 0;
    bool m_showLanguageOption = true;
    QString m_workingDirectory;
    int32_t m_measuringUnit = 1;
    int32_t m_undoLevels = 10;
    bool m_tips = true;
    bool m_layers = false;
    bool m_welcome = true;
    bool m_printAsGraphics = false;
    bool m_spoolEachPage = true;
    double m_gridSize = 100;
    bool m_gridVisible = true;
    int32_t m_gridColor = 0xC0C0C0;
    int32_t m_gridStyle = 1;
    QString m_documentGroup;
    QString m_category;
    QString m_product;
    double m_drawWidth = 1;
    int32_t m_drawPattern = 0;
    int32_t m_fillPattern = 0;
    int32_t m_foregroundColor = 0;
    int32_t m_backgroundColor = 0xFFFFFF;
    QString m_fontName;
    int32_t m_fontSize = 8;
    int32_t m_textStyle = 0;
    bool m_fitToBox = false;
    int32_t m_recordsPerPage = 1000;
    bool m_thumbnails = false;
    int32_t m_barcodeType = 0;
    int32_t m_ean13Ext = 0;
    QString m_barcodeFontName;
    int32_t m_barcodeFontSize = 8;
    int32_t m_code128CodeSet = 0;
    double m_barRatio = 3;
    double m_barWidth = 10;
    int32_t m_barWidthOption = 0;
    double m_barReduction = 0;
    QString m_ai;
    QString m_acquisitionDevice;
    int32_t m_customColors[16] = {};
    std::shared_ptr<IPersistentObject> m_dbAddress;
    QString m_linkedTable;
    std::shared_ptr<clsFavoriteSymbols> m_favoriteSymbols;
    std::shared_ptr<IPersistentObject> m_cropArea;
    bool m_printNewRecord = true;
    bool m_useWysiwyg = true;
    int32_t m_saveAsDpi = 72;
    std::shared_ptr<clsCST> m_cst;
};
