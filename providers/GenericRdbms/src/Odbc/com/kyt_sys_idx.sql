/* The indexes of the tables of kyt_sys.sql, and the mark of a finished metaschema. */

create unique index f_classdefinition_name on f_classdefinition (schemaname, classname);
create index f_classdefinition_table on f_classdefinition (tablename);
create index f_attributedefinition_table on f_attributedefinition (tablename);
create index f_attributedependencies_pk on f_attributedependencies (pktablename);
create index f_attributedependencies_fk on f_attributedependencies (fktablename);
create index f_sad_owner on f_sad (ownername);
create index f_schemaoptions_owner on f_schemaoptions (ownername);
create unique index f_spatialcontext_name on f_spatialcontext (scname);
create index f_spatialcontextgeom_table on f_spatialcontextgeom (geomtablename);

/* The provider uses the metaschema only where it finds this row, so it comes last. */
insert into f_options (name, value) values ('KYT_METASCHEMA', '1');
